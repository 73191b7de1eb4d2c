#include "core/rentalkind.h"

namespace {

QString umbrellaBoardCaption(int first, int last)
{
    return QStringLiteral(" Vizudoda Bagnolux - Noleggio Ombrelloni da %1 a %2").arg(first).arg(last);
}

RentalKind umbrellaGroup(RentalKind::Id id, int first, int last, QChar letter)
{
    return RentalKind{
        id, first, last,
        QStringLiteral("Noleggio Ombrellone "),
        QStringLiteral("Ombrellone n. "),
        QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. "),
        umbrellaBoardCaption(first, last),
        QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Ombrellone"),
        QStringLiteral("Stampa Scheda Noleggio Ombrellone"),
        QStringLiteral("Fare clic sull'icona con il numero corrispondente all'ombrellone da noleggiare o da riprendere in consegna."),
        QStringLiteral("Alla riconsegna dell'ombrellone, completare l'inserimento dei dati, salvare e stampare la scheda."),
        QStringLiteral("Premere Termina noleggio per rendere l'ombrellone di nuovo disponibile e archiviare la scheda."),
        QStringLiteral("Ombrellone"),
        QStringLiteral("shpSezOmbrelloni"),
        QStringLiteral("TfrmGruppo_") + letter,
        QStringLiteral("frmGruppo_") + letter,
        letter == QLatin1Char('A') ? QStringLiteral("TfrmSchedaOmbrellone")
                                   : QStringLiteral("TfrmSchedaOmbrellone_") + letter,
        QStringLiteral("TfrmStampaOmb"),
        QStringLiteral("ombrellone"),
        26, 70,
    };
}

QList<RentalKind> buildKinds()
{
    using Id = RentalKind::Id;
    QList<RentalKind> kinds;
    kinds << umbrellaGroup(Id::UmbrellaA, 1, 50, QLatin1Char('A'))
          << umbrellaGroup(Id::UmbrellaB, 51, 100, QLatin1Char('B'))
          << umbrellaGroup(Id::UmbrellaC, 101, 150, QLatin1Char('C'))
          << umbrellaGroup(Id::UmbrellaD, 151, 200, QLatin1Char('D'));
    kinds << RentalKind{
        Id::Canoe, 1, 50,
        QStringLiteral("Noleggio Canoa "),
        QStringLiteral("Canoa n. "),
        QStringLiteral("Registra il noleggio o la riconsegna della Canoa n. "),
        QStringLiteral(" Vizudoda Bagnolux - Noleggio Canoe"),
        QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Canoa"),
        QStringLiteral("Stampa Scheda Noleggio Canoa"),
        QStringLiteral("Fare clic sull'icona con il numero corrispondente alla canoa da noleggiare o da riprendere in consegna."),
        QStringLiteral("Alla riconsegna della canoa, completare l'inserimento dei dati, salvare e stampare la scheda."),
        QStringLiteral("Premere Termina noleggio per rendere la canoa di nuovo disponibile e archiviare la scheda."),
        QStringLiteral("Canoa"), QStringLiteral("shpSezCanoe"),
        QStringLiteral("TfrmCanoe"), QStringLiteral("frmCanoe"),
        QStringLiteral("TfrmSchedaCanoa"), QStringLiteral("TfrmStampaCan"),
        QStringLiteral("canoa"),
        26, 70,
    };
    {
        // The canoe's pictures are wider than the umbrella's: the header follows them.
        RentalKind &canoe = kinds.last();
        canoe.boardIcon = QRect(24, 23, 116, 68);
        canoe.boardTitle = QRect(151, 28, 205, 18);
        canoe.boardHint01 = QPoint(150, 52);
        canoe.boardHint02 = QPoint(150, 71);
        canoe.cardTitleBox = QRect(9, 8, 392, 74);
        canoe.cardIcon = QRect(20, 14, 125, 61);
        canoe.cardTitle = QRect(162, 35, 217, 26);
        canoe.cardNumberBox = QRect(408, 8, 225, 74);
        canoe.cardNumberCaption = QRect(428, 34, 121, 22);
        canoe.cardNumberLabel = QPoint(565, 28);
    }
    kinds << RentalKind{
        Id::PedalBoat, 1, 50,
        QStringLiteral("Noleggio Pedalo "),
        QStringLiteral("Pedalò n. "),
        QStringLiteral("Registra il noleggio o la riconsegna del pedalò n. "),
        QStringLiteral(" Vizudoda Bagnolux - Noleggio Pedalò"),
        QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Pedalò"),
        QStringLiteral("Stampa Scheda Noleggio Pedalò"),
        QStringLiteral("Fare clic sull'icona con il numero corrispondente al pedalò da noleggiare o da riprendere in consegna."),
        QStringLiteral("Alla riconsegna del pedalò, completare l'inserimento dei dati, salvare e stampare la scheda."),
        QStringLiteral("Premere Termina noleggio per rendere il pedalò di nuovo disponibile e archiviare la scheda."),
        QStringLiteral("Pedalo"), QStringLiteral("shpSezPedalo"),
        QStringLiteral("TfrmPedalo"), QStringLiteral("frmPedalo"),
        QStringLiteral("TfrmSchedaPedalo"), QStringLiteral("TfrmStampaPed"),
        QStringLiteral("pedalo"),
        36, 90,
    };
    {
        RentalKind &pedalBoat = kinds.last();
        pedalBoat.boardIcon = QRect(28, 22, 105, 68);
        pedalBoat.boardTitle = QRect(150, 30, 202, 16);
        pedalBoat.boardHint01 = QPoint(150, 54);
        pedalBoat.boardHint02 = QPoint(150, 70);
        pedalBoat.cardTitleBox = QRect(9, 8, 400, 74);
        pedalBoat.cardIcon = QRect(20, 20, 132, 50);
        pedalBoat.cardTitle = QRect(168, 35, 217, 26);
        pedalBoat.cardNumberBox = QRect(416, 8, 217, 74);
        pedalBoat.cardNumberCaption = QRect(432, 34, 123, 21);
        pedalBoat.cardNumberLabel = QPoint(562, 18);
    }
    kinds << RentalKind{
        Id::JetSki, 1, 50,
        QStringLiteral("Noleggio Moto "),
        QStringLiteral("Moto d'Acqua n. "),
        QStringLiteral("Registra il noleggio o la riconsegna della Moto d'Acqua n. "),
        QStringLiteral(" Vizudoda Bagnolux - Noleggio Moto d'Acqua"),
        QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Moto d'Acqua"),
        QStringLiteral("Stampa Scheda Noleggio Moto d'Acqua"),
        QStringLiteral("Fare clic sull'icona con il numero corrispondente alla moto d'acqua da noleggiare o da riprendere in consegna."),
        QStringLiteral("Alla riconsegna della moto d'acqua, completare l'inserimento dei dati, salvare e stampare la scheda."),
        QStringLiteral("Premere Termina noleggio per rendere la moto d'acqua di nuovo disponibile e archiviare la scheda."),
        QStringLiteral("Moto"), QStringLiteral("shpSezMoto"),
        QStringLiteral("TfrmMoto"), QStringLiteral("frmMoto"),
        QStringLiteral("TfrmSchedaMoto"), QStringLiteral("TfrmStampaMot"),
        QStringLiteral("moto"),
        28, 85,
    };
    {
        RentalKind &jetSki = kinds.last();
        jetSki.boardIcon = QRect(28, 25, 107, 62);
        jetSki.boardTitle = QRect(150, 29, 255, 24);
        jetSki.boardHint01 = QPoint(150, 54);
        jetSki.boardHint02 = QPoint(150, 70);
        jetSki.cardTitleBox = QRect(9, 8, 360, 74);
        jetSki.cardIcon = QRect(20, 20, 95, 48);
        jetSki.cardTitle = QRect(128, 35, 217, 26);
        jetSki.cardNumberBox = QRect(376, 8, 257, 74);
        jetSki.cardNumberCaption = QRect(400, 37, 149, 20);
        jetSki.cardNumberLabel = QPoint(562, 26);
    }
    return kinds;
}

} // namespace

QString RentalKind::sectionName(int n) const { return sectionWord + QString::number(n); }

QString RentalKind::archiveItem(int n) const { return itemText + QString::number(n); }

QString RentalKind::printedItemLine(int n) const
{
    return QLatin1String(PrintedItemPrefix) + archiveItem(n);
}

QString RentalKind::statusFor(int n) const { return statusText + QString::number(n) + QLatin1Char('.'); }

QString RentalKind::componentNumber(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

const QList<RentalKind> &RentalKind::all()
{
    static const QList<RentalKind> kinds = buildKinds();
    return kinds;
}

const RentalKind &RentalKind::get(Id id)
{
    return all().at(static_cast<int>(id));
}
