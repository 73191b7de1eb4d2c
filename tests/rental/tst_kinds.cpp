// The seven kinds of rental over the one board, card and print design: every
// kind reads and writes only its own sections, switches only its own board's
// tags, archives and prints its own item text; and the canoe, pedal-boat and
// jet-ski boards are reached from the start menu's tiles.

#include "app/TfrmAvvio.h"
#include "app/windowset.h"
#include "boards/rentalboard.h"
#include "core/inifile.h"
#include "core/recordscheda.h"
#include "core/rentalsection.h"
#include "platform/appearance.h"
#include "platform/pictures.h"
#include "archive/TfrmArchivioNoleggi.h"
#include "core/cardfields.h"
#include "rental/cardfigures.h"
#include "rental/cardprintwindow.h"
#include "rental/rentalcard.h"
#include "tests/support/components.h"
#include "tests/support/doubles.h"
#include "tests/support/tempprogramfolder.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// The program's windows as start-up creates them, in a fresh folder, with the
// clock stopped and every message recorded (confirmations answered Yes).
struct Program
{
    // Members are built before the constructor body and destroyed after the destructor body. The
    // folder and clock therefore exist before createAll and outlive destroyAll.
    TempProgramFolder folder;
    // The stopped clock's year names the archive file the finishing tests read.
    ScopedClock clock{QDate(2024, 7, 15), QTime(9, 5)};
    RecordingMessages messages;

    Program() { WindowSet::createAll(); }
    ~Program() { WindowSet::destroyAll(); }
};

// Looks a board up by object name among the windows WindowSet made. An unknown name aborts the
// whole run through qFatal. A window of that name that is not a RentalBoard gives null.
RentalBoard *board(const QString &name)
{
    for (QWidget *window : WindowSet::windows()) {
        if (window->objectName() == name)
            return qobject_cast<RentalBoard *>(window);
    }
    qFatal("no board %s", qPrintable(name));
    return nullptr;
}

// The seven board names in one static list, so rentedTags and the data functions share the same
// order.
const QStringList &boardNames()
{
    static const QStringList names{"frmGruppo_A", "frmGruppo_B", "frmGruppo_C", "frmGruppo_D",
                                   "frmCanoe",    "frmPedalo",   "frmMoto"};
    return names;
}

// One section of every kind for each of the numbers, each with a customer of its
// own, so a write to the wrong one shows.
QByteArray everyKindsSections(const QList<int> &numbers)
{
    // Builds the ini text as a free section for each of the four section words and each number,
    // with a customer naming both. For example, [Noleggio Canoa 7] gets Cliente=Cliente Canoa 7.
    QByteArray ini;
    for (const char *word : {"Ombrellone", "Canoa", "Pedalo", "Moto"}) {
        for (int n : numbers) {
            ini += QStringLiteral("[Noleggio %1 %2]\nCliente=Cliente %1 %2\nOre Inizio=08\nStato=LIBERO\n\n")
                       .arg(QLatin1String(word))
                       .arg(n)
                       .toUtf8();
        }
    }
    return ini;
}

// Every section and its values but the one named.
QMap<QString, QStringList> allSectionsBut(const QString &path, const QString &skipped)
{
    // Reads the file afresh on each call, so a before-and-after pair shows any write made between
    // them. Each section keeps five of its values.
    const IniFile ini = IniFile::load(path);
    QMap<QString, QStringList> all;
    for (const QString &section : ini.sectionNames()) {
        if (section == skipped)
            continue;
        const RentalSection values = RentalSection::read(ini, section);
        all.insert(section, {values.Cliente, values.OreInizio, values.TotOre, values.Tariffa, values.Stato});
    }
    return all;
}

// How many tags show an item rented, on every board.
QMap<QString, int> rentedTags()
{
    // For every board, counts the items it shows as rented, from its kind's first number to its
    // last inclusive; each bool adds 0 or 1.
    QMap<QString, int> count;
    for (const QString &name : boardNames()) {
        RentalBoard *b = board(name);
        int rented = 0;
        for (int n = b->kind().firstNumber; n <= b->kind().lastNumber; ++n)
            rented += b->showsRented(n);
        count.insert(name, rented);
    }
    return count;
}

// Sends a synthetic mouse move at (3, 3) straight to the widget; no real cursor moves.
void moveOver(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Sets the text directly, so key filters and focus rules are not involved.
void type(QWidget *root, const QString &name, const QString &text) { part<QLineEdit>(root, name)->setText(text); }

// click emits the button's signals without any mouse events.
void click(QWidget *root, const QString &name) { part<QPushButton>(root, name)->click(); }

// The text tool turns the two blanks after "BENE NOLEGGIATO:" into one gap.
int itemLines(const QString &text, const QString &line)
{
    // Escapes the expected line, then lets its double blank match any run of whitespace.
    const QString pattern =
        QRegularExpression::escape(line).replace(QStringLiteral("\\ \\ "), QStringLiteral("\\s+"));
    // The lookahead stops "Canoa n. 7" from also matching inside "Canoa n. 75".
    return int(text.count(QRegularExpression(pattern + QStringLiteral("(?!\\d)"))));
}

// Pads to two digits, as the board's widget names do: 7 gives "07", and 133 stays "133".
QString nn(int n) { return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); }

} // namespace

class TestKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }

    void kindRow_namesItsWindowsAndItems_data();
    void kindRow_namesItsWindowsAndItems();
    void itemIcon_numberOnItsSideInItsColour_data();
    void itemIcon_numberOnItsSideInItsColour();
    void saveAndFinish_touchOnlyTheirOwnItem_data();
    void saveAndFinish_touchOnlyTheirOwnItem();
    void print_itemLineLogoBoxAndCaption_data();
    void print_itemLineLogoBoxAndCaption();
    void numberOutsideTheCardsRange_writesNothing_data();
    void numberOutsideTheCardsRange_writesNothing();
    void boardFromTheStartMenuTile_rentAndFinishAnItem_data();
    void boardFromTheStartMenuTile_rentAndFinishAnItem();
    void cardWindows_findEveryFieldTheyKeep_data();
    void cardWindows_findEveryFieldTheyKeep();
    void fieldMissingFromTheForm_stopsTheWindowNamingIt();
};

// The rows: first, a middle and the last number of each of the seven kinds.
static void kindRows()
{
    // Shared by three data functions, so each test over the kinds sees the same 21 rows: three
    // numbers for each of seven kinds.
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("numberLabel");
    QTest::addColumn<QByteArray>("archivedItem");
    QTest::addColumn<QString>("printedLine");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<double>("logoBoxRight");
    QTest::addColumn<QString>("boardCaption");
    QTest::addColumn<QString>("cardCaption");
    QTest::addColumn<QString>("printCaption");
    QTest::addColumn<QStringList>("hints"); // the board's lblTitolo01, the card's lblInfo02 and lblInfo03

    // The four umbrella boards share one card caption and one print caption; the other kinds spell
    // out their own.
    const QString umbrellaCard = QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Ombrellone");
    const QString umbrellaPrint = QStringLiteral("Stampa Scheda Noleggio Ombrellone");
    // Rows are aggregate-initialised. The three item phrases default to the umbrella wording, so
    // only the canoe, pedal-boat and jet-ski rows give them.
    const struct
    {
        const char *board;
        QList<int> numbers;
        const char *sectionWord;
        const char *component;
        QByteArray archived; // Windows-1252
        const char *printed;
        const char *status;
        double logo;
        QString boardCaption, cardCaption, printCaption;
        // The item in the hints: after "a", after "di", and alone.
        QString toItem = QStringLiteral("all'ombrellone");
        QString ofItem = QStringLiteral("dell'ombrellone");
        QString item = QStringLiteral("l'ombrellone");
    } kinds[] = {
        {"frmGruppo_A", {1, 25, 50}, "Noleggio Ombrellone ", "Ombrellone", "Ombrellone n. ", "Ombrellone n. ",
         "Registra il noleggio o la riconsegna dell'ombrellone n. ", 70,
         " Vizudoda Bagnolux - Noleggio Ombrelloni da 1 a 50", umbrellaCard, umbrellaPrint},
        {"frmGruppo_B", {51, 75, 100}, "Noleggio Ombrellone ", "Ombrellone", "Ombrellone n. ", "Ombrellone n. ",
         "Registra il noleggio o la riconsegna dell'ombrellone n. ", 70,
         " Vizudoda Bagnolux - Noleggio Ombrelloni da 51 a 100", umbrellaCard, umbrellaPrint},
        {"frmGruppo_C", {101, 133, 150}, "Noleggio Ombrellone ", "Ombrellone", "Ombrellone n. ", "Ombrellone n. ",
         "Registra il noleggio o la riconsegna dell'ombrellone n. ", 70,
         " Vizudoda Bagnolux - Noleggio Ombrelloni da 101 a 150", umbrellaCard, umbrellaPrint},
        {"frmGruppo_D", {151, 175, 200}, "Noleggio Ombrellone ", "Ombrellone", "Ombrellone n. ", "Ombrellone n. ",
         "Registra il noleggio o la riconsegna dell'ombrellone n. ", 70,
         " Vizudoda Bagnolux - Noleggio Ombrelloni da 151 a 200", umbrellaCard, umbrellaPrint},
        {"frmCanoe", {1, 7, 50}, "Noleggio Canoa ", "Canoa", "Canoa n. ", "Canoa n. ",
         "Registra il noleggio o la riconsegna della Canoa n. ", 70, " Vizudoda Bagnolux - Noleggio Canoe",
         " Vizudoda Bagnolux - Scheda Noleggio Canoa", "Stampa Scheda Noleggio Canoa", "alla canoa", "della canoa",
         "la canoa"},
        {"frmPedalo", {1, 7, 50}, "Noleggio Pedalo ", "Pedalo", "Pedal\xF2 n. ", "Pedal\u00F2 n. ",
         "Registra il noleggio o la riconsegna del pedal\u00F2 n. ", 90,
         QStringLiteral(" Vizudoda Bagnolux - Noleggio Pedal\u00F2"),
         QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Pedal\u00F2"),
         QStringLiteral("Stampa Scheda Noleggio Pedal\u00F2"), QStringLiteral("al pedal\u00F2"),
         QStringLiteral("del pedal\u00F2"), QStringLiteral("il pedal\u00F2")},
        {"frmMoto", {1, 25, 50}, "Noleggio Moto ", "Moto", "Moto d'Acqua n. ", "Moto d'Acqua n. ",
         "Registra il noleggio o la riconsegna della Moto d'Acqua n. ", 85,
         " Vizudoda Bagnolux - Noleggio Moto d'Acqua", " Vizudoda Bagnolux - Scheda Noleggio Moto d'Acqua",
         "Stampa Scheda Noleggio Moto d'Acqua", "alla moto d'acqua", "della moto d'acqua", "la moto d'acqua"},
    };
    for (const auto &k : kinds) {
        // The three hints differ between kinds only by the item phrase spliced into them.
        const QStringList hints{
            QStringLiteral("Fare clic sull'icona con il numero corrispondente ") + k.toItem
                + QStringLiteral(" da noleggiare o da riprendere in consegna."),
            QStringLiteral("Alla riconsegna ") + k.ofItem
                + QStringLiteral(", completare l'inserimento dei dati, salvare e stampare la scheda."),
            QStringLiteral("Premere Termina noleggio per rendere ") + k.item
                + QStringLiteral(" di nuovo disponibile e archiviare la scheda."),
        };
        for (int n : k.numbers) {
            const QString number = QString::number(n);
            // Rows are named like "frmCanoe 7". The section is the section word plus the number,
            // e.g. "Noleggio Canoa 7", and the number label is txtNum plus the component, e.g.
            // txtNumCanoa. The status text ends with a full stop after the number.
            QTest::addRow("%s %d", k.board, n)
                << QString::fromLatin1(k.board) << n << QString::fromLatin1(k.sectionWord) + number
                << QString::fromLatin1(k.component) << QStringLiteral("txtNum") + QString::fromLatin1(k.component)
                << k.archived + number.toLatin1()
                << QStringLiteral("BENE NOLEGGIATO:  ") + QString::fromUtf8(k.printed) + number
                << QString::fromUtf8(k.status) + number + QLatin1Char('.') << k.logo << k.boardCaption
                << k.cardCaption << k.printCaption << hints;
        }
    }
}

void TestKinds::kindRow_namesItsWindowsAndItems_data() { kindRows(); }

// For one item, checks the board's caption and first hint and where its icon and free tag sit. It
// then checks the status line on hovering the tag and over the item area, and finally the card's
// caption, number label and hints.
void TestKinds::kindRow_namesItsWindowsAndItems()
{
    QFETCH(QString, boardName);
    QFETCH(int, n);
    QFETCH(QString, component);
    QFETCH(QString, numberLabel);
    QFETCH(QString, statusText);
    QFETCH(QString, boardCaption);
    QFETCH(QString, cardCaption);
    QFETCH(QStringList, hints);
    Program program;
    RentalBoard *b = board(boardName);
    b->show();
    QCOMPARE(b->windowTitle(), boardCaption);
    QCOMPARE(textOf(b, "lblTitolo01"), hints.at(0));
    auto *icon = part(b, QStringLiteral("img") + component + nn(n));
    const int place = n - b->kind().firstNumber;
    // Icons sit ten to a row, 96 pixels apart, counted from the board's first number. Item 133 on
    // frmGruppo_C is place 32, at x = 27 + 96·2 = 219 and y = 136 + 96·3 = 424, 74 by 42 pixels.
    QCOMPARE(icon->geometry(), QRect(27 + 96 * (place % 10), 136 + 96 * (place / 10), 74, 42));
    // The free tag starts 48 pixels below its icon's top-left corner.
    QCOMPARE(part(b, QStringLiteral("titLibero") + nn(n))->geometry().topLeft(), icon->geometry().topLeft() + QPoint(0, 48));
    // A fresh folder has no rented items, so the occupied tag is hidden.
    QVERIFY(part(b, QStringLiteral("titOccupato") + nn(n))->isHidden());

    moveOver(part(b, QStringLiteral("titLibero") + nn(n)));
    QCOMPARE(b->statusLine()->text(), statusText);
    const QMap<QString, QString> itemAreas{{"Ombrellone", "shpSezOmbrelloni"}, {"Canoa", "shpSezCanoe"},
                                           {"Pedalo", "shpSezPedalo"}, {"Moto", "shpSezMoto"}};
    // Hovering the item area rather than a tag clears the status line; the map picks the area that
    // matches the component.
    moveOver(part(b, itemAreas.value(component)));
    QCOMPARE(b->statusLine()->text(), QString());

    // The card is built but not shown here, and the unique_ptr ends it with the case.
    const std::unique_ptr<RentalCard> card = b->prepareCard(n);
    QCOMPARE(card->windowTitle(), cardCaption);
    QCOMPARE(textOf(card.get(), numberLabel), QString::number(n));
    part(card.get(), QStringLiteral("shpNum") + component);
    part(card.get(), QStringLiteral("titNum") + component);
    // The hints name the kind and stay inside their white box.
    QCOMPARE(textOf(card.get(), "lblInfo02"), hints.at(1));
    QCOMPARE(textOf(card.get(), "lblInfo03"), hints.at(2));
    // Only right edges are compared, so a hint may start anywhere inside the box.
    const QRect box = part(card.get(), "bkgInfo")->geometry();
    for (const char *hint : {"lblInfo01", "lblInfo02", "lblInfo03"})
        QVERIFY2(part(card.get(), hint)->geometry().right() <= box.right(), hint);
}

// Item 48 is used on each board, so the number drawn has two digits for both the side check and
// the gap check.
void TestKinds::itemIcon_numberOnItsSideInItsColour_data()
{
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("left");
    QTest::newRow("umbrella: blue, right") << "frmGruppo_A" << "imgOmbrellone48" << QColor(0x003CB4) << false;
    QTest::newRow("canoe: green, right") << "frmCanoe" << "imgCanoa48" << QColor(0x1B8A3E) << false;
    QTest::newRow("pedal boat: yellow, left") << "frmPedalo" << "imgPedalo48" << QColor(0xF0B400) << true;
    QTest::newRow("jet ski: blue, right") << "frmMoto" << "imgMoto48" << QColor(0x003CB4) << false;
}

void TestKinds::itemIcon_numberOnItsSideInItsColour()
{
    QFETCH(QString, boardName);
    QFETCH(QString, icon);
    QFETCH(QColor, colour);
    QFETCH(bool, left);
    Program program;
    RentalBoard *b = board(boardName);
    b->show();
    // grab renders the icon as it is drawn, so its colours can be compared pixel by pixel.
    const QImage image = part(b, icon)->grab().toImage();
    // Pixels of the number's own colour, in the outer 24 columns of each side.
    const auto inked = [&](int fromX) {
        int count = 0;
        for (int x = fromX; x < fromX + 24; ++x)
            for (int y = 0; y < image.height(); ++y)
                count += image.pixelColor(x, y).rgb() == colour.rgb();
        return count;
    };
    // The expected side must hold more than 20 pixels of exactly the number's colour and the other
    // side none. A number drawn on the wrong side or in another colour fails.
    const int leftInk = inked(0);
    const int rightInk = inked(image.width() - 24);
    QVERIFY2((left ? leftInk : rightInk) > 20, qPrintable(QStringLiteral("%1 / %2").arg(leftInk).arg(rightInk)));
    QCOMPARE(left ? rightInk : leftInk, 0);

    // A two-digit number stays clear of the picture beside it: a few blank columns
    // between the picture's drawn part and the number's ink, or "48" reads as part of the boat.
    const RentalKind &kind = b->kind();
    // Renders the item picture alone, at the kind's width and the icon's height, to learn which
    // columns it actually inks.
    const QImage picture = Pictures::render(kind.boardItemPicture, QSize(kind.boardItemWidth, image.height())).toImage();
    // The picture sits opposite the number: at the right edge when the number is on the left,
    // otherwise at x = 0.
    const int pictureX = left ? image.width() - kind.boardItemWidth : 0;
    int pictureFrom = image.width(), pictureTo = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y).alpha() > 40) {
                pictureFrom = std::min(pictureFrom, pictureX + x);
                pictureTo = std::max(pictureTo, pictureX + x);
            }
    int inkFrom = image.width(), inkTo = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                inkFrom = std::min(inkFrom, x);
                inkTo = std::max(inkTo, x);
            }
    // Counts the blank columns between the two spans. With the number on the right, a picture
    // inked up to column 40 and number ink from column 44 leave 44 − 40 − 1 = 3, the smallest gap
    // accepted.
    const int gap = left ? pictureFrom - inkTo - 1 : inkFrom - pictureTo - 1;
    QVERIFY2(gap >= 3, qPrintable(QStringLiteral("picture %1-%2, number %3-%4").arg(pictureFrom).arg(pictureTo).arg(inkFrom).arg(inkTo)));
}

void TestKinds::saveAndFinish_touchOnlyTheirOwnItem_data() { kindRows(); }

// Seeds sections for every kind, then saves and finishes one item. After each step it checks that
// every other section and every other board's tags are unchanged.
void TestKinds::saveAndFinish_touchOnlyTheirOwnItem()
{
    QFETCH(QString, boardName);
    QFETCH(int, n);
    QFETCH(QString, section);
    QFETCH(QByteArray, archivedItem);
    Program program;
    // For a number such as 7, the file holds a section for each of the four words, so a save to
    // the wrong kind's section shows in the comparison below.
    program.folder.write("Bagnolux.ini", everyKindsSections({1, 7, 25, 50, 75, 100, 133, 150, 175, 200}));
    for (const QString &name : boardNames())
        board(name)->show();
    const QString ini = program.folder.file("Bagnolux.ini");
    // Snapshot of every other section, taken before anything is saved.
    const QMap<QString, QStringList> others = allSectionsBut(ini, section);
    RentalBoard *b = board(boardName);

    const std::unique_ptr<RentalCard> card = b->prepareCard(n);
    card->show();
    type(card.get(), "txtCliente", QStringLiteral("Bianchi"));
    type(card.get(), "txtOreInizio", QStringLiteral("08"));
    type(card.get(), "txtOreFine", QStringLiteral("10"));
    type(card.get(), "txtTariffa", QStringLiteral("6"));
    click(card.get(), "btnSalva");
    QCOMPARE(program.messages.lastText(), RentalCard::SavedText);
    const RentalSection saved = RentalSection::read(IniFile::load(ini), section);
    QCOMPARE(saved.Cliente, QStringLiteral("Bianchi"));
    // From 08 to 10 with no minutes gives 2 hours; at a rate of 6 the total is 12,00.
    QCOMPARE(saved.TotOre, QStringLiteral("2"));
    QCOMPARE(saved.Totale, QStringLiteral("12,00"));
    QCOMPARE(saved.Stato, QStringLiteral("OCCUPATO"));
    QVERIFY(!part(b, QStringLiteral("titOccupato") + nn(n))->isHidden());
    QVERIFY(part(b, QStringLiteral("titLibero") + nn(n))->isHidden());
    QMap<QString, int> expected;
    for (const QString &name : boardNames())
        expected.insert(name, name == boardName ? 1 : 0);
    // Only this board shows a rented tag, although the other boards hold sections with the same
    // number.
    QCOMPARE(rentedTags(), expected);
    QCOMPARE(allSectionsBut(ini, section), others);

    // Finishing is expected to archive the record, free the section and hide the card.
    click(card.get(), "btnTerminato");
    QCOMPARE(program.messages.lastText(), RentalCard::ArchivedText);
    const QByteArray archive = program.folder.read("2024.nol");
    // After one finished item the archive is expected to be exactly 440 bytes. Its first byte
    // holds the item text's length, and that text follows byte for byte.
    QCOMPARE(archive.size(), 440);
    QCOMPARE(archive.at(0), char(archivedItem.size()));
    QCOMPARE(archive.mid(1, archivedItem.size()), archivedItem);
    QCOMPARE(TRecordScheda::decode(archive).Cliente, QStringLiteral("Bianchi"));
    const RentalSection freed = RentalSection::read(IniFile::load(ini), section);
    QCOMPARE(freed.Stato, QStringLiteral("LIBERO"));
    // Finishing resets the hours to "0" as well as the state to free.
    QCOMPARE(freed.TotOre, QStringLiteral("0"));
    QVERIFY(!card->isVisible());
    for (const QString &name : boardNames())
        expected[name] = 0;
    QCOMPARE(rentedTags(), expected);
    QCOMPARE(allSectionsBut(ini, section), others);
}

void TestKinds::print_itemLineLogoBoxAndCaption_data() { kindRows(); }

// The card's print button does not return while the modal print window is open. A zero-delay timer
// queued beforehand therefore inspects that window and presses its own print button from inside
// the modal loop.
void TestKinds::print_itemLineLogoBoxAndCaption()
{
    QFETCH(QString, boardName);
    QFETCH(int, n);
    QFETCH(QString, numberLabel);
    QFETCH(QString, printedLine);
    QFETCH(double, logoBoxRight);
    QFETCH(QString, printCaption);
    Program program;
    QTemporaryDir printed;
    PdfPrintService printer(printed.path());
    RentalBoard *b = board(boardName);
    b->show();
    const std::unique_ptr<RentalCard> card = b->prepareCard(n);
    card->show();
    type(card.get(), "txtCliente", QStringLiteral("Bianchi"));

    QString caption, hiddenNumber;
    double logoBox = 0;
    QTimer::singleShot(0, card.get(), [&] {
        auto *print = card->findChild<CardPrintWindow *>();
        QVERIFY(print && print->isModal());
        caption = print->windowTitle();
        hiddenNumber = textOf(print, numberLabel);
        logoBox = print->pageParameters().logoBoxRight;
        click(print, "btnStampa");
    });
    click(card.get(), "btnStampa");

    QCOMPARE(caption, printCaption);
    QCOMPARE(hiddenNumber, QString::number(n));
    QCOMPARE(logoBox, logoBoxRight);
    // Exactly one print job is expected for one press.
    QCOMPARE(printer.jobs.size(), 1);
    const QString text = PdfText::text(printer.jobs.first());
    // Exactly two matches are expected, and the lookahead in itemLines keeps a short number from
    // also counting inside a longer one.
    QCOMPARE(itemLines(text, printedLine), 2);
    QVERIFY(text.contains(QStringLiteral("Bianchi")));
}

// Numbers outside the board's range, or written in another form such as with a leading zero or a
// sign, must not reach the ini. "0101" is refused although its value is 101.
void TestKinds::numberOutsideTheCardsRange_writesNothing_data()
{
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<QString>("number");
    QTest::newRow("100 on the card of 101-150") << "frmGruppo_C" << "100";
    QTest::newRow("0101 on the card of 101-150") << "frmGruppo_C" << "0101";
    QTest::newRow("151 on the card of 101-150") << "frmGruppo_C" << "151";
    QTest::newRow("150 on the card of 151-200") << "frmGruppo_D" << "150";
    QTest::newRow("201 on the card of 151-200") << "frmGruppo_D" << "201";
    QTest::newRow("50 on the card of 51-100") << "frmGruppo_B" << "50";
    QTest::newRow("07 on a canoe card") << "frmCanoe" << "07";
    QTest::newRow("51 on a pedal-boat card") << "frmPedalo" << "51";
    QTest::newRow("0 on a jet-ski card") << "frmMoto" << "0";
    QTest::newRow("+7 on a jet-ski card") << "frmMoto" << "+7";
}

void TestKinds::numberOutsideTheCardsRange_writesNothing()
{
    QFETCH(QString, boardName);
    QFETCH(QString, number);
    Program program;
    RentalBoard *b = board(boardName);
    b->show();
    const int first = b->kind().firstNumber;
    // The card is built for a valid number and its number label is replaced afterwards, so saving
    // sees only the out-of-range text.
    const std::unique_ptr<RentalCard> card = b->prepareCard(first);
    // Shown with another number in the board's hand-over label: nothing read or written.
    part<QLabel>(b, "lblMemory")->setText(number);
    card->show();
    QVERIFY(!program.folder.exists("Bagnolux.ini"));

    card->numberLabel()->setText(number);
    type(card.get(), "txtCliente", QStringLiteral("Bianchi"));
    click(card.get(), "btnSalva");
    // The saved message still appears, yet no file is created and no tag turns rented.
    QCOMPARE(program.messages.lastText(), RentalCard::SavedText);
    QVERIFY(!program.folder.exists("Bagnolux.ini"));
    QCOMPARE(rentedTags().value(boardName), 0);

    click(card.get(), "btnNuovo"); // the card is occupied now: confirmed, and still nothing written
    QCOMPARE(program.messages.lastText(), RentalCard::DeletedText);
    QVERIFY(!program.folder.exists("Bagnolux.ini"));
}

// Each row names the start-menu tile to click (a picture or a captioned button), the board it
// opens, item 7's icon, and the section and archived item text expected for it.
void TestKinds::boardFromTheStartMenuTile_rentAndFinishAnItem_data()
{
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("item");
    QTest::newRow("canoe picture") << "imgCanoe" << "frmCanoe" << "imgCanoa07" << "Noleggio Canoa 7" << "Canoa n. 7";
    QTest::newRow("pedal-boat caption") << "btnPedalo" << "frmPedalo" << "imgPedalo07" << "Noleggio Pedalo 7"
                                        << QStringLiteral("Pedal\u00F2 n. 7");
    QTest::newRow("jet-ski picture") << "imgMoto" << "frmMoto" << "imgMoto07" << "Noleggio Moto 7"
                                     << "Moto d'Acqua n. 7";
}

void TestKinds::boardFromTheStartMenuTile_rentAndFinishAnItem()
{
    QFETCH(QString, tile);
    QFETCH(QString, boardName);
    QFETCH(QString, icon);
    QFETCH(QString, section);
    QFETCH(QString, item);
    Program program;
    frmAvvio->show();
    // The start menu is expected to hide as the board shows.
    QTest::mouseClick(part(frmAvvio, tile), Qt::LeftButton, {}, QPoint(2, 2));
    RentalBoard *b = board(boardName);
    QVERIFY(b->isVisible());
    QVERIFY(!frmAvvio->isVisible());

    // Rent item 7: the card opens modally over the board.
    bool opened = false;
    // Queued before the icon click. The card opens modally, so mouseClick returns only after this
    // handler has filled in, saved and closed it.
    QTimer::singleShot(0, b, [&] {
        auto *card = qobject_cast<RentalCard *>(QApplication::activeModalWidget());
        // opened is true only for a card parented to this board; with no modal card it stays false
        // and the handler returns.
        opened = card && card->parentWidget() == b;
        if (!card)
            return;
        type(card, "txtCliente", QStringLiteral("Gialli"));
        type(card, "txtOreInizio", QStringLiteral("09"));
        type(card, "txtTariffa", QStringLiteral("8"));
        click(card, "btnSalva");
        card->close();
    });
    QTest::mouseClick(part(b, icon), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(opened);
    QVERIFY(part(b, "titOccupato07")->isVisible());
    // Reads the ini afresh to find the saved customer under the kind's own section.
    QCOMPARE(RentalSection::read(IniFile::load(program.folder.file("Bagnolux.ini")), section).Cliente,
             QStringLiteral("Gialli"));

    // Finish it from a new card, through the red tag.
    QTimer::singleShot(0, b, [&] {
        auto *card = qobject_cast<RentalCard *>(QApplication::activeModalWidget());
        if (!card)
            return;
        type(card, "txtOreFine", QStringLiteral("11"));
        click(card, "btnTerminato");
        // Another test expects finishing to hide the card; this close keeps the modal loop from
        // hanging if it does not.
        if (card->isVisible())
            card->close();
    });
    QTest::mouseClick(part(b, "titOccupato07"), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(part(b, "titLibero07")->isVisible());
    // From 09 to 11 at 8 per hour gives 2 hours and a total of 16,00.
    const TRecordScheda record = TRecordScheda::decode(program.folder.read("2024.nol"));
    QCOMPARE(record.Bene, item);
    QCOMPARE(record.Cliente, QStringLiteral("Gialli"));
    QCOMPARE(record.TotOre, QStringLiteral("2"));
    QCOMPARE(record.Totale, QStringLiteral("16,00"));
    // Both modal cards are gone from the board once closed.
    QVERIFY(b->findChildren<RentalCard *>().isEmpty());

    // Closing the board leads back to the start menu, which comes up before the
    // board goes.
    bool bothUp = false;
    QObject::connect(b, &RentalBoard::closed, b, [&] { bothUp = frmAvvio->isVisible() && b->isVisible(); });
    b->close();
    QVERIFY(bothUp);
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!b->isVisible());
}

void TestKinds::cardWindows_findEveryFieldTheyKeep_data()
{
    QTest::addColumn<QString>("window"); // a board's name: its card; "archive": the archive window
    for (const QString &name : boardNames())
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("archive window") << QStringLiteral("archive");
}

// Each row fails only if building throws; the fields object is built and discarded at once.
void TestKinds::cardWindows_findEveryFieldTheyKeep()
{
    QFETCH(QString, window);
    Program program;
    // Each window is built afresh, as the program builds it: a field of the table
    // missing from its form stops it.
    if (window == QLatin1String("archive")) {
        std::unique_ptr<TfrmArchivioNoleggi> archive;
        // The archive window keeps only the record fields, inside panContainer rather than the
        // window itself.
        QVERIFY_THROWS_NO_EXCEPTION(archive = std::make_unique<TfrmArchivioNoleggi>());
        QVERIFY_THROWS_NO_EXCEPTION(
            CardFigureFields(part(archive.get(), "panContainer"), CardFields::recordFields()));
        return;
    }
    RentalBoard *b = board(window);
    std::unique_ptr<RentalCard> card;
    QVERIFY_THROWS_NO_EXCEPTION(card = b->prepareCard(b->kind().firstNumber));
    QVERIFY_THROWS_NO_EXCEPTION(CardFigureFields(card.get(), CardFields::all()));
}

// Builds a bare page with a line edit for every card field except txtTotOre, and checks that the
// thrown error names the missing field.
void TestKinds::fieldMissingFromTheForm_stopsTheWindowNamingIt()
{
    QWidget page;
    for (const CardFields::Field &field : CardFields::all()) {
        if (field.objectName != QLatin1String("txtTotOre"))
            (new QLineEdit(&page))->setObjectName(field.objectName);
    }
    // Under another name, as a rename in the form would leave it.
    (new QLineEdit(&page))->setObjectName(QStringLiteral("txtTotaleOre"));
    try {
        CardFigureFields fields(&page, CardFields::all());
        QFAIL("built without txtTotOre");
    } catch (const std::logic_error &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("txtTotOre")), e.what());
    }
    // A window keeping only the archive record's fields needs no state.
    (new QLineEdit(&page))->setObjectName(QStringLiteral("txtTotOre"));
    // With txtTotOre back and txtDisponibile gone, recordFields builds while all still throws,
    // showing that only the full set needs that field.
    delete page.findChild<QLineEdit *>(QStringLiteral("txtDisponibile"));
    QVERIFY_THROWS_NO_EXCEPTION(CardFigureFields(&page, CardFields::recordFields()));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, CardFigureFields(&page, CardFields::all()));
}

QTEST_MAIN(TestKinds)
#include "tst_kinds.moc"
