#include "app/windowset.h"

#include "app/TfrmPassword.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "checkers/TfrmCarta.h"
#include "checkers/TfrmCodFisc.h"
#include "app/TfrmGuida.h"
#include "checkers/TfrmIban.h"
#include "app/TfrmInfo.h"
#include "checkers/TfrmPartitaIva.h"
#include "app/TfrmSplash.h"
#include "rental/pedalboat/TfrmPedalo.h"
#include "rental/pedalboat/TfrmSchedaPedalo.h"
#include "rental/pedalboat/TfrmStampaPed.h"
#include "archive/TfrmArchivioNoleggi.h"
#include "archive/TfrmStampaNol.h"
#include "archive/TfrmExpNoleggi.h"
#include "archive/TfrmRiepAnnuale.h"
#include "archive/TfrmRiepMensile.h"
#include "archive/TfrmRiepTrimestrale.h"
#include "archive/TfrmTrovaNoleggi.h"
#include "archive/TfrmStatistiche.h"
#include "boards/TfrmMenuOmbrelloni.h"
#include "rental/TfrmSchedaOmbrellone.h"
#include "boards/TfrmGruppo_A.h"
#include "rental/TfrmStampaOmb.h"
#include "boards/TfrmGruppo_B.h"
#include "rental/umbrella_b/TfrmSchedaOmbrellone_B.h"
#include "boards/TfrmGruppo_C.h"
#include "rental/umbrella_c/TfrmSchedaOmbrellone_C.h"
#include "boards/TfrmGruppo_D.h"
#include "rental/umbrella_d/TfrmSchedaOmbrellone_D.h"
#include "rental/canoe/TfrmCanoe.h"
#include "rental/canoe/TfrmSchedaCanoa.h"
#include "rental/canoe/TfrmStampaCan.h"
#include "rental/jetski/TfrmMoto.h"
#include "rental/jetski/TfrmSchedaMoto.h"
#include "rental/jetski/TfrmStampaMot.h"

#include <QCoreApplication>

namespace {
QList<QWidget *> created;

template<typename Window>
Window *remember(Window *window)
{
    created.append(window);
    return window;
}
} // namespace

namespace WindowSet {

void createAll()
{
    frmPassword = remember(new TfrmPassword);
    frmAvvio = remember(new TfrmAvvio);
    frmCambiaPassword = remember(new TfrmCambiaPassword);
    frmCarta = remember(new TfrmCarta);
    frmCodFisc = remember(new TfrmCodFisc);
    frmGuida = remember(new TfrmGuida);
    frmIban = remember(new TfrmIban);
    frmInfo = remember(new TfrmInfo);
    frmPartitaIva = remember(new TfrmPartitaIva);
    frmSplash = remember(new TfrmSplash);
    frmPedalo = remember(new TfrmPedalo);
    frmSchedaPedalo = remember(new TfrmSchedaPedalo);
    frmStampaPed = remember(new TfrmStampaPed);
    frmArchivioNoleggi = remember(new TfrmArchivioNoleggi);
    frmStampaNol = remember(new TfrmStampaNol);
    frmExpNoleggi = remember(new TfrmExpNoleggi);
    frmRiepAnnuale = remember(new TfrmRiepAnnuale);
    frmRiepMensile = remember(new TfrmRiepMensile);
    frmRiepTrimestrale = remember(new TfrmRiepTrimestrale);
    frmTrovaNoleggi = remember(new TfrmTrovaNoleggi);
    frmStatistiche = remember(new TfrmStatistiche);
    frmMenuOmbrelloni = remember(new TfrmMenuOmbrelloni);
    frmSchedaOmbrellone = remember(new TfrmSchedaOmbrellone);
    frmGruppo_A = remember(new TfrmGruppo_A);
    frmStampaOmb = remember(new TfrmStampaOmb);
    frmGruppo_B = remember(new TfrmGruppo_B);
    frmSchedaOmbrellone_B = remember(new TfrmSchedaOmbrellone_B);
    frmGruppo_C = remember(new TfrmGruppo_C);
    frmSchedaOmbrellone_C = remember(new TfrmSchedaOmbrellone_C);
    frmGruppo_D = remember(new TfrmGruppo_D);
    frmSchedaOmbrellone_D = remember(new TfrmSchedaOmbrellone_D);
    frmCanoe = remember(new TfrmCanoe);
    frmSchedaCanoa = remember(new TfrmSchedaCanoa);
    frmStampaCan = remember(new TfrmStampaCan);
    frmMoto = remember(new TfrmMoto);
    frmSchedaMoto = remember(new TfrmSchedaMoto);
    frmStampaMot = remember(new TfrmStampaMot);
    frmPassword->show();
}

void destroyAll()
{
    // Per-use and long-lived windows alike are top-level: delete in reverse order.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        delete *it;
    created.clear();
    frmPassword = nullptr;
    frmAvvio = nullptr;
    frmCambiaPassword = nullptr;
    frmCarta = nullptr;
    frmCodFisc = nullptr;
    frmGuida = nullptr;
    frmIban = nullptr;
    frmInfo = nullptr;
    frmPartitaIva = nullptr;
    frmSplash = nullptr;
    frmPedalo = nullptr;
    frmSchedaPedalo = nullptr;
    frmStampaPed = nullptr;
    frmArchivioNoleggi = nullptr;
    frmStampaNol = nullptr;
    frmExpNoleggi = nullptr;
    frmRiepAnnuale = nullptr;
    frmRiepMensile = nullptr;
    frmRiepTrimestrale = nullptr;
    frmTrovaNoleggi = nullptr;
    frmStatistiche = nullptr;
    frmMenuOmbrelloni = nullptr;
    frmSchedaOmbrellone = nullptr;
    frmGruppo_A = nullptr;
    frmStampaOmb = nullptr;
    frmGruppo_B = nullptr;
    frmSchedaOmbrellone_B = nullptr;
    frmGruppo_C = nullptr;
    frmSchedaOmbrellone_C = nullptr;
    frmGruppo_D = nullptr;
    frmSchedaOmbrellone_D = nullptr;
    frmCanoe = nullptr;
    frmSchedaCanoa = nullptr;
    frmStampaCan = nullptr;
    frmMoto = nullptr;
    frmSchedaMoto = nullptr;
    frmStampaMot = nullptr;
}

void endProgram()
{
    QCoreApplication::exit(0);
}

const QList<QWidget *> &windows()
{
    return created;
}

} // namespace WindowSet
