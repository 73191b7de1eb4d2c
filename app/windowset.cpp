/*
 * Creates the program's windows into their global instances in the fixed order of one table,
 * records each in a list, and connects their signals so that a choice in the login, the start menu
 * or the umbrella menu shows the next window, and closing an area window brings the start menu
 * back. createAll must come first: wire reads the globals, and its card-to-board pass sees only
 * windows in the created list. destroyAll deletes in reverse order of creation and then resets
 * every global to null.
 */
#include "app/windowset.h"

#include "app/TfrmPassword.h"
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "checkers/TfrmCarta.h"
#include "checkers/TfrmCodFisc.h"
#include "platform/TfrmGuida.h"
#include "checkers/TfrmIban.h"
#include "app/TfrmInfo.h"
#include "checkers/TfrmPartitaIva.h"
#include "app/TfrmSplash.h"
#include "boards/pedalboat/TfrmPedalo.h"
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
#include "boards/canoe/TfrmCanoe.h"
#include "rental/canoe/TfrmSchedaCanoa.h"
#include "rental/canoe/TfrmStampaCan.h"
#include "boards/jetski/TfrmMoto.h"
#include "rental/jetski/TfrmSchedaMoto.h"
#include "rental/jetski/TfrmStampaMot.h"

#include <QCoreApplication>

namespace {
// Every window the table created, in creation order. wire pairs cards with boards from it,
// windows() hands it out, and destroyAll deletes through it.
QList<QWidget *> created;

// One window of the set: how it is created into its global instance, and how the
// instance is cleared.
struct Entry
{
    // Allocates the window, stores it in its global and appends it to created, in that order.
    void (*create)();
    // Only resets the global pointer; the deleting is done through created.
    void (*clear)();
};

// The global is a template argument bound by reference, so neither lambda captures anything and
// both convert to plain function pointers. This is what lets Entry hold raw function pointers and
// lets the table be a constant array.
template<typename Window, Window *&Global>
constexpr Entry entry()
{
    return Entry{[] { created.append(Global = new Window); }, [] { Global = nullptr; }};
}

// The 37 windows in the order of creation.
const Entry Windows[] = {
    entry<TfrmPassword, frmPassword>(),
    entry<TfrmAvvio, frmAvvio>(),
    entry<TfrmCambiaPassword, frmCambiaPassword>(),
    entry<TfrmCarta, frmCarta>(),
    entry<TfrmCodFisc, frmCodFisc>(),
    entry<TfrmGuida, frmGuida>(),
    entry<TfrmIban, frmIban>(),
    entry<TfrmInfo, frmInfo>(),
    entry<TfrmPartitaIva, frmPartitaIva>(),
    entry<TfrmSplash, frmSplash>(),
    entry<TfrmPedalo, frmPedalo>(),
    entry<TfrmSchedaPedalo, frmSchedaPedalo>(),
    entry<TfrmStampaPed, frmStampaPed>(),
    entry<TfrmArchivioNoleggi, frmArchivioNoleggi>(),
    entry<TfrmStampaNol, frmStampaNol>(),
    entry<TfrmExpNoleggi, frmExpNoleggi>(),
    entry<TfrmRiepAnnuale, frmRiepAnnuale>(),
    entry<TfrmRiepMensile, frmRiepMensile>(),
    entry<TfrmRiepTrimestrale, frmRiepTrimestrale>(),
    entry<TfrmTrovaNoleggi, frmTrovaNoleggi>(),
    entry<TfrmStatistiche, frmStatistiche>(),
    entry<TfrmMenuOmbrelloni, frmMenuOmbrelloni>(),
    entry<TfrmSchedaOmbrellone, frmSchedaOmbrellone>(),
    entry<TfrmGruppo_A, frmGruppo_A>(),
    entry<TfrmStampaOmb, frmStampaOmb>(),
    entry<TfrmGruppo_B, frmGruppo_B>(),
    entry<TfrmSchedaOmbrellone_B, frmSchedaOmbrellone_B>(),
    entry<TfrmGruppo_C, frmGruppo_C>(),
    entry<TfrmSchedaOmbrellone_C, frmSchedaOmbrellone_C>(),
    entry<TfrmGruppo_D, frmGruppo_D>(),
    entry<TfrmSchedaOmbrellone_D, frmSchedaOmbrellone_D>(),
    entry<TfrmCanoe, frmCanoe>(),
    entry<TfrmSchedaCanoa, frmSchedaCanoa>(),
    entry<TfrmStampaCan, frmStampaCan>(),
    entry<TfrmMoto, frmMoto>(),
    entry<TfrmSchedaMoto, frmSchedaMoto>(),
    entry<TfrmStampaMot, frmStampaMot>(),
};
// Keeps the table in step with the count of 37 given in the header, so adding or removing a window
// means changing both.
static_assert(std::size(Windows) == 37);

void showStartMenu()
{
    // Null when the start menu was never created, as when only some windows are built by hand.
    if (frmAvvio)
        frmAvvio->show();
}

// A linear search over the four group boards for the one whose kind id equals group. Missing
// boards are skipped, and an id that matches none gives null, so the caller shows nothing.
RentalBoard *umbrellaBoard(RentalKind::Id group)
{
    for (RentalBoard *board : {static_cast<RentalBoard *>(frmGruppo_A), static_cast<RentalBoard *>(frmGruppo_B),
                               static_cast<RentalBoard *>(frmGruppo_C), static_cast<RentalBoard *>(frmGruppo_D)})
        if (board && board->kind().id == group)
            return board;
    return nullptr;
}

// Templated so that &Window::closed names each class's own closed signal. The window is also the
// context object, so the connection ends when the window is deleted.
template<typename Window>
void backToStartOnClose(Window *window)
{
    if (window)
        QObject::connect(window, &Window::closed, window, &showStartMenu);
}

} // namespace

namespace WindowSet {

void createAll()
{
    // The table order is the creation order, and every global is set before wire reads them.
    for (const Entry &window : Windows)
        window.create();
    wire();
    // The login window came from the table, so it is not null here.
    frmPassword->show();
}

void wire()
{
    if (frmAvvio) {
        // Each area is matched against this list and shows its window if that window exists; an
        // area not listed shows nothing.
        QObject::connect(frmAvvio, &TfrmAvvio::areaChosen, frmAvvio, [](TfrmAvvio::Area area) {
            const std::pair<TfrmAvvio::Area, QWidget *> areas[] = {
                {TfrmAvvio::Area::Umbrellas, frmMenuOmbrelloni}, {TfrmAvvio::Area::Canoes, frmCanoe},
                {TfrmAvvio::Area::PedalBoats, frmPedalo},        {TfrmAvvio::Area::JetSkis, frmMoto},
                {TfrmAvvio::Area::Archive, frmArchivioNoleggi},  {TfrmAvvio::Area::Statistics, frmStatistiche},
            };
            for (const auto &[which, window] : areas)
                if (which == area && window)
                    window->show();
        });
        // All four checker windows are compared, and each whose frame's checker equals the one
        // chosen is opened modally.
        QObject::connect(frmAvvio, &TfrmAvvio::checkerChosen, frmAvvio, [](CheckRules::Checker checker) {
            for (CheckWindow *check : {static_cast<CheckWindow *>(frmCarta), static_cast<CheckWindow *>(frmCodFisc),
                                       static_cast<CheckWindow *>(frmIban), static_cast<CheckWindow *>(frmPartitaIva)})
                if (check && check->frame().checker == checker)
                    check->openModal();
        });
    }
    if (frmPassword) {
        QObject::connect(frmPassword, &TfrmPassword::loggedIn, frmPassword, &showStartMenu);
        QObject::connect(frmPassword, &TfrmPassword::changePasswordChosen, frmPassword, [] {
            if (frmCambiaPassword)
                frmCambiaPassword->show();
        });
    }
    if (frmCambiaPassword) {
        // After the change-password window closes, the login is shown again through showEmpty.
        QObject::connect(frmCambiaPassword, &TfrmCambiaPassword::closed, frmCambiaPassword, [] {
            if (frmPassword)
                frmPassword->showEmpty();
        });
    }
    backToStartOnClose(frmGruppo_A);
    backToStartOnClose(frmGruppo_B);
    backToStartOnClose(frmGruppo_C);
    backToStartOnClose(frmGruppo_D);
    backToStartOnClose(frmCanoe);
    backToStartOnClose(frmPedalo);
    backToStartOnClose(frmMoto);
    backToStartOnClose(frmArchivioNoleggi);
    backToStartOnClose(frmStatistiche);
    backToStartOnClose(frmMenuOmbrelloni);
    if (frmMenuOmbrelloni) {
        QObject::connect(frmMenuOmbrelloni, &TfrmMenuOmbrelloni::groupChosen, frmMenuOmbrelloni,
                         [](RentalKind::Id group) {
                             if (RentalBoard *board = umbrellaBoard(group))
                                 board->show();
                         });
    }
    // Each card of the set works with the board of its kind, as the cards a board
    // opens do.
    for (QWidget *window : created) {
        auto *card = qobject_cast<RentalCard *>(window);
        if (!card)
            continue;
        // Every created board is tested for each card. If more than one board had the card's kind,
        // setBoard would be called for each, and the last board in creation order would stay.
        for (QWidget *other : created) {
            auto *board = qobject_cast<RentalBoard *>(other);
            if (board && board->kind().id == card->kind().id)
                card->setBoard(board);
        }
    }
}

void destroyAll()
{
    // Per-use and long-lived windows alike are top-level: delete in reverse order.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        delete *it;
    // Emptied before the globals are reset, so a later createAll starts from an empty list.
    created.clear();
    // The globals are reset only after their windows are deleted, so none is left pointing at a
    // freed window.
    for (const Entry &window : Windows)
        window.clear();
}

void endProgram()
{
    // Exit status 0.
    QCoreApplication::exit(0);
}

const QList<QWidget *> &windows()
{
    // A reference to the live list, so it reflects any later createAll or destroyAll.
    return created;
}

} // namespace WindowSet
