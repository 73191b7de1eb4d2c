/*
 * Builds the one table of rented kinds that the windows read from, plus the few texts made from a
 * kind and an item number. buildKinds assembles seven rows: four umbrella groups that differ only
 * in their id and number range, then one row each for canoes, pedal boats and jet skis, spelled
 * out field by field. all() keeps the table in a function-local static built on the first call,
 * and get() finds a row in it by id. The remaining helpers join a row's fixed texts with a number.
 */
#include "core/rentalkind.h"

#include <algorithm>

namespace {

// Pictures are Qt resources under ":/pictures/": picture("board-item-canoa.svg") gives
// ":/pictures/board-item-canoa.svg".
QString picture(const char *file) { return QStringLiteral(":/pictures/") + QLatin1String(file); }

// The colours of the numbers painted beside the board's item pictures.
constexpr unsigned NumberBlue = 0x003CB4;
// Green marks only the canoe's numbers and yellow only the pedal boat's; the umbrella groups and
// the jet skis share blue.
constexpr unsigned NumberGreen = 0x1B8A3E;
constexpr unsigned NumberYellow = 0xF0B400;
// The boats are long: their item pictures take more of the icon than the umbrella.
constexpr int BoatItemWidth = 48;

// The groups share every text and every place, and only the id and the range differ; the range
// also enters the board caption, so umbrellaGroup(UmbrellaB, 51, 100) titles its board "da 51 a
// 100". The item width and the archive-label corner are not set here, so they keep the header's
// defaults of 40 and (254, 15).
RentalKind umbrellaGroup(RentalKind::Id id, int first, int last)
{
    // Designated initializers must name the members in their declaration order, so a new member
    // goes in at its own place; a member left out takes its default from the header.
    return RentalKind{
        .id = id,
        .firstNumber = first,
        .lastNumber = last,
        .sectionWord = QStringLiteral("Noleggio Ombrellone "),
        .itemText = QStringLiteral("Ombrellone n. "),
        .statusText = QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. "),
        .boardCaption = QStringLiteral(" Vizudoda Bagnolux - Noleggio Ombrelloni da %1 a %2").arg(first).arg(last),
        .cardCaption = QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Ombrellone"),
        .printCaption = QStringLiteral("Stampa Scheda Noleggio Ombrellone"),
        .boardHint = QStringLiteral("Fare clic sull'icona con il numero corrispondente all'ombrellone da noleggiare o da riprendere in consegna."),
        .cardHint02 = QStringLiteral("Alla riconsegna dell'ombrellone, completare l'inserimento dei dati, salvare e stampare la scheda."),
        .cardHint03 = QStringLiteral("Premere Termina noleggio per rendere l'ombrellone di nuovo disponibile e archiviare la scheda."),
        .componentWord = QStringLiteral("Ombrellone"),
        .itemAreaName = QStringLiteral("shpSezOmbrelloni"),
        .numberFontSize = 26,
        .logoBoxRight = 70,
        .boardIconPicture = picture("board-icona-ombrellone.svg"),
        .boardIcon = QRect(28, 20, 96, 73),
        .boardTitlePicture = picture("board-titolo-ombrellone.svg"),
        .boardTitle = QRect(143, 30, 259, 16),
        .boardHint01 = QPoint(142, 52),
        .boardHint02 = QPoint(142, 70),
        .boardItemPicture = picture("board-item-ombrellone.svg"),
        .boardNumberRgb = NumberBlue,
        .boardNumberSide = RentalKind::Side::Right,
        .cardTitleBox = QRect(9, 8, 328, 74),
        .cardIconPicture = picture("card-icona-ombrellone.svg"),
        .cardIcon = QRect(20, 18, 56, 54),
        .cardTitle = QRect(96, 35, 217, 26),
        .cardNumberBox = QRect(344, 8, 289, 74),
        .cardNumberCaptionPicture = picture("card-titnum-ombrellone.svg"),
        .cardNumberCaption = QRect(356, 34, 205, 22),
        .cardNumberLabel = QPoint(565, 28),
        .cardSidePicture = picture("card-spiaggia.svg"),
        .cardSide = QRect(24, 305, 113, 249),
        .printLogoPicture = picture("print-logo-ombrellone.svg"),
        .printLogoSize = QSize(189, 105),
        .printDecorPicture = picture("print-fattura-ombrellone.svg"),
        .printDecorGeometry = QRect(48, 138, 78, 78),
    };
}

// all() hands out the rows in the order they are appended here: the umbrella groups by rising
// numbers, then the canoe, the pedal boat and the jet ski.
QList<RentalKind> buildKinds()
{
    using Id = RentalKind::Id;
    QList<RentalKind> kinds;
    // The four ranges cover umbrellas 1 to 200 in blocks of 50, with no gap and no overlap, so
    // contains() is true for each umbrella number in exactly one group.
    kinds << umbrellaGroup(Id::UmbrellaA, 1, 50) << umbrellaGroup(Id::UmbrellaB, 51, 100)
          << umbrellaGroup(Id::UmbrellaC, 101, 150) << umbrellaGroup(Id::UmbrellaD, 151, 200);
    // Each boat kind numbers its items 1 to 50 on its own, so the same number recurs across kinds,
    // and an item is named only by its kind together with its number.
    kinds << RentalKind{
        .id = Id::Canoe,
        .firstNumber = 1,
        .lastNumber = 50,
        .sectionWord = QStringLiteral("Noleggio Canoa "),
        .itemText = QStringLiteral("Canoa n. "),
        .statusText = QStringLiteral("Registra il noleggio o la riconsegna della Canoa n. "),
        .boardCaption = QStringLiteral(" Vizudoda Bagnolux - Noleggio Canoe"),
        .cardCaption = QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Canoa"),
        .printCaption = QStringLiteral("Stampa Scheda Noleggio Canoa"),
        .boardHint = QStringLiteral("Fare clic sull'icona con il numero corrispondente alla canoa da noleggiare o da riprendere in consegna."),
        .cardHint02 = QStringLiteral("Alla riconsegna della canoa, completare l'inserimento dei dati, salvare e stampare la scheda."),
        .cardHint03 = QStringLiteral("Premere Termina noleggio per rendere la canoa di nuovo disponibile e archiviare la scheda."),
        .componentWord = QStringLiteral("Canoa"),
        .itemAreaName = QStringLiteral("shpSezCanoe"),
        .numberFontSize = 26,
        .logoBoxRight = 70,
        // The canoe's pictures are wider than the umbrella's: the header follows them.
        .boardIconPicture = picture("board-icona-canoa.svg"),
        .boardIcon = QRect(24, 23, 116, 68),
        .boardTitlePicture = picture("board-titolo-canoa.svg"),
        .boardTitle = QRect(151, 28, 205, 18),
        .boardHint01 = QPoint(150, 52),
        .boardHint02 = QPoint(150, 71),
        .boardItemPicture = picture("board-item-canoa.svg"),
        .boardItemWidth = BoatItemWidth,
        .boardNumberRgb = NumberGreen,
        .boardNumberSide = RentalKind::Side::Right,
        .cardTitleBox = QRect(9, 8, 392, 74),
        .cardIconPicture = picture("card-icona-canoa.svg"),
        .cardIcon = QRect(20, 14, 125, 61),
        .cardTitle = QRect(162, 35, 217, 26),
        .cardNumberBox = QRect(408, 8, 225, 74),
        .cardNumberCaptionPicture = picture("card-titnum-canoa.svg"),
        .cardNumberCaption = QRect(428, 34, 121, 22),
        .cardNumberLabel = QPoint(565, 28),
        .cardSidePicture = picture("card-spiaggia-canoa.svg"),
        .cardSide = QRect(24, 305, 113, 249),
        .printLogoPicture = picture("print-logo-canoa.svg"),
        .printLogoSize = QSize(214, 134),
        .printDecorPicture = picture("print-fattura-canoa.svg"),
        .printDecorGeometry = QRect(32, 132, 97, 86),
    };
    // The section and component words are written without the accent that the shown and archived
    // texts carry ("Pedalo" against "Pedalò"), so the INI section and component names built from
    // them are plain ASCII. This row also has the largest number font, 36.
    kinds << RentalKind{
        .id = Id::PedalBoat,
        .firstNumber = 1,
        .lastNumber = 50,
        .sectionWord = QStringLiteral("Noleggio Pedalo "),
        .itemText = QStringLiteral("Pedalò n. "),
        .statusText = QStringLiteral("Registra il noleggio o la riconsegna del pedalò n. "),
        .boardCaption = QStringLiteral(" Vizudoda Bagnolux - Noleggio Pedalò"),
        .cardCaption = QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Pedalò"),
        .printCaption = QStringLiteral("Stampa Scheda Noleggio Pedalò"),
        .boardHint = QStringLiteral("Fare clic sull'icona con il numero corrispondente al pedalò da noleggiare o da riprendere in consegna."),
        .cardHint02 = QStringLiteral("Alla riconsegna del pedalò, completare l'inserimento dei dati, salvare e stampare la scheda."),
        .cardHint03 = QStringLiteral("Premere Termina noleggio per rendere il pedalò di nuovo disponibile e archiviare la scheda."),
        .componentWord = QStringLiteral("Pedalo"),
        .itemAreaName = QStringLiteral("shpSezPedalo"),
        .numberFontSize = 36,
        .logoBoxRight = 90,
        .boardIconPicture = picture("board-icona-pedalo.svg"),
        .boardIcon = QRect(28, 22, 105, 68),
        .boardTitlePicture = picture("board-titolo-pedalo.svg"),
        .boardTitle = QRect(150, 30, 202, 16),
        .boardHint01 = QPoint(150, 54),
        .boardHint02 = QPoint(150, 70),
        .boardItemPicture = picture("board-item-pedalo.svg"),
        .boardItemWidth = BoatItemWidth,
        .boardNumberRgb = NumberYellow,
        // The pedal boat's picture faces the other way: its number stands on the left.
        .boardNumberSide = RentalKind::Side::Left,
        .cardTitleBox = QRect(9, 8, 400, 74),
        .cardIconPicture = picture("card-icona-pedalo.svg"),
        .cardIcon = QRect(20, 20, 132, 50),
        .cardTitle = QRect(168, 35, 217, 26),
        .cardNumberBox = QRect(416, 8, 217, 74),
        .cardNumberCaptionPicture = picture("card-titnum-pedalo.svg"),
        .cardNumberCaption = QRect(432, 34, 123, 21),
        .cardNumberLabel = QPoint(562, 18),
        .cardSidePicture = picture("card-spiaggia-pedalo.svg"),
        .cardSide = QRect(23, 304, 115, 249),
        .cardFileLabel = QPoint(342, 15),
        .printLogoPicture = picture("print-logo-pedalo.svg"),
        .printLogoSize = QSize(243, 110),
        .printDecorPicture = picture("print-fattura-pedalo.svg"),
        .printDecorGeometry = QRect(32, 146, 95, 68),
    };
    // Like the pedal boat, this row sets its own corner for the card's archive-path label, while
    // the umbrella groups and the canoe keep the default. Its section word is shorter than its
    // item text: sectionName(4) gives "Noleggio Moto 4", while archiveItem(4) gives "Moto d'Acqua
    // n. 4".
    kinds << RentalKind{
        .id = Id::JetSki,
        .firstNumber = 1,
        .lastNumber = 50,
        .sectionWord = QStringLiteral("Noleggio Moto "),
        .itemText = QStringLiteral("Moto d'Acqua n. "),
        .statusText = QStringLiteral("Registra il noleggio o la riconsegna della Moto d'Acqua n. "),
        .boardCaption = QStringLiteral(" Vizudoda Bagnolux - Noleggio Moto d'Acqua"),
        .cardCaption = QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Moto d'Acqua"),
        .printCaption = QStringLiteral("Stampa Scheda Noleggio Moto d'Acqua"),
        .boardHint = QStringLiteral("Fare clic sull'icona con il numero corrispondente alla moto d'acqua da noleggiare o da riprendere in consegna."),
        .cardHint02 = QStringLiteral("Alla riconsegna della moto d'acqua, completare l'inserimento dei dati, salvare e stampare la scheda."),
        .cardHint03 = QStringLiteral("Premere Termina noleggio per rendere la moto d'acqua di nuovo disponibile e archiviare la scheda."),
        .componentWord = QStringLiteral("Moto"),
        .itemAreaName = QStringLiteral("shpSezMoto"),
        .numberFontSize = 28,
        .logoBoxRight = 85,
        .boardIconPicture = picture("board-icona-moto.svg"),
        .boardIcon = QRect(28, 25, 107, 62),
        .boardTitlePicture = picture("board-titolo-moto.svg"),
        .boardTitle = QRect(150, 29, 255, 24),
        .boardHint01 = QPoint(150, 54),
        .boardHint02 = QPoint(150, 70),
        .boardItemPicture = picture("board-item-moto.svg"),
        .boardItemWidth = BoatItemWidth,
        .boardNumberRgb = NumberBlue,
        .boardNumberSide = RentalKind::Side::Right,
        .cardTitleBox = QRect(9, 8, 360, 74),
        .cardIconPicture = picture("card-icona-moto.svg"),
        .cardIcon = QRect(20, 20, 95, 48),
        .cardTitle = QRect(128, 35, 217, 26),
        .cardNumberBox = QRect(376, 8, 257, 74),
        .cardNumberCaptionPicture = picture("card-titnum-moto.svg"),
        .cardNumberCaption = QRect(400, 37, 149, 20),
        .cardNumberLabel = QPoint(562, 26),
        .cardSidePicture = picture("card-spiaggia-moto.svg"),
        .cardSide = QRect(22, 302, 117, 252),
        .cardFileLabel = QPoint(118, 15),
        .printLogoPicture = picture("print-logo-moto.svg"),
        .printLogoSize = QSize(228, 110),
        .printDecorPicture = picture("print-fattura-moto.svg"),
        .printDecorGeometry = QRect(34, 140, 90, 73),
    };
    // Seven rows, one for each Id, and get() relies on that to find a match.
    return kinds;
}

} // namespace

// The word ends in its own blank, so the number follows it with nothing inserted.
QString RentalKind::sectionName(int n) const { return sectionWord + QString::number(n); }

// The longest item text, "Moto d'Acqua n. 50", has 18 characters, well within the 50 of a record's
// Bene field.
QString RentalKind::archiveItem(int n) const { return itemText + QString::number(n); }

// The item text is appended unchanged, so an empty one still yields the label with its two
// trailing blanks.
QString RentalKind::printedItemLine(const QString &itemText)
{
    return QStringLiteral("BENE NOLEGGIATO:  ") + itemText;
}

// On the canoe row, statusFor(12) gives "Registra il noleggio o la riconsegna della Canoa n. 12.";
// statusText ends in a blank, so only the number and the full stop are added.
QString RentalKind::statusFor(int n) const { return statusText + QString::number(n) + QLatin1Char('.'); }

// A width of 2 is a minimum, not a cut: 7 becomes "07", while 100 stays "100".
QString RentalKind::componentNumber(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

const QList<RentalKind> &RentalKind::all()
{
    // A function-local static is built on the first call and, since C++11, initialised only once
    // even when several threads reach it together; the reference returned stays valid for the
    // whole run.
    static const QList<RentalKind> kinds = buildKinds();
    return kinds;
}

const RentalKind &RentalKind::get(Id id)
{
    const QList<RentalKind> &kinds = all();
    // Each of the seven Ids appears in exactly one row, so find_if always stops on a match, and
    // that match is the only row with the id.
    return *std::find_if(kinds.begin(), kinds.end(), [id](const RentalKind &k) { return k.id == id; });
}
