/*
 * Tests the rental records and the files around them. TRecordScheda encodes to a fixed 440-byte
 * layout of length-prefixed Windows-1252 fields. YearArchive appends, reads and rewrites those
 * records in one .nol file per year. RentalKind supplies names and screen texts for each kind of
 * item. RentalSection and RentalFile keep each item's state in the folder's ini file, and
 * finishRental frees a section and archives its record under two file locks. The finish tests
 * steer FileLock through a wait observer, a file-call hook and a test clock, set before
 * finishRental and removed after it, so no wait takes real time.
 */
#include "core/fileerror.h"
#include "core/filelock.h"
#include "core/inifile.h"
#include "core/recordscheda.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"
#include "core/safefile.h"
#include "core/windows1252.h"
#include "core/yeararchive.h"
#include "tests/support/archivefixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QFile>
#include <QLockFile>
#include <QRect>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
TRecordScheda sampleRecord(const QString &item)
{
    // The shared sample record; only the item varies. Times go in as hh:mm and land in separate
    // hour and minute fields of the layout.
    return ArchiveFixture::record(item, QStringLiteral("15/07/2026"), QStringLiteral("Rossi Mario"), QStringLiteral("09:00"),
                                  QStringLiteral("10:20"), QStringLiteral("1,33"), QStringLiteral("10,00"), QStringLiteral("0,00"),
                                  QStringLiteral("13,30"), QStringLiteral("ombrellone in prima fila"));
}
} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void kindTexts_data();
    void kindTexts();
    void record_layoutIsByteExact();
    void record_pedalBoatItemIsWindows1252();
    void record_cutsToCapacity();
    void record_roundTrip();
    void record_unmappableCharacter_becomesQuestionMark();
    void record_controlCharacters_goAsInTheIni_data();
    void record_controlCharacters_goAsInTheIni();
    void windows1252_highControlRange_data();
    void windows1252_highControlRange();
    void record_lengthAboveCapacity_readsOnlyTheField();
    void archive_firstAppendCreatesFile();
    void archive_partialTail_isIgnoredAndOverwritten();
    void archive_openNeverEmptiesExisting();
    void archive_rewriteInPlace_touchesOneRecord();
    void archive_unreachableFolder_throws();
    void archive_readOnlyFolder_readsAndOnlyWritesFail();
    void archive_fileOfAnotherUser_refusalNamesTheFile();
    void finishRental_holdsBothLocksInOneOrder_data();
    void finishRental_holdsBothLocksInOneOrder();
    void finishRental_fullDiskForBagnoluxIni_archivesNothing();
    void section_readsMissingAsEmpty_andFreeValuesReadBackEmpty();
    void section_stateRule_data();
    void section_stateRule();
};

void TestRecords::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("component");
    using Id = RentalKind::Id;
    // Component numbers below 10 are padded to two digits ("07", "03"); larger ones keep their
    // digits.
    QTest::newRow("umbrella 7") << int(Id::UmbrellaA) << 7 << "Noleggio Ombrellone 7" << "Ombrellone n. 7" << "07";
    QTest::newRow("umbrella 100") << int(Id::UmbrellaB) << 100 << "Noleggio Ombrellone 100" << "Ombrellone n. 100" << "100";
    QTest::newRow("umbrella 151") << int(Id::UmbrellaD) << 151 << "Noleggio Ombrellone 151" << "Ombrellone n. 151" << "151";
    QTest::newRow("canoe 12") << int(Id::Canoe) << 12 << "Noleggio Canoa 12" << "Canoa n. 12" << "12";
    // The pedal boat's section name is written without the accent, while its archive item keeps
    // it.
    QTest::newRow("pedal boat 3") << int(Id::PedalBoat) << 3 << "Noleggio Pedalo 3" << "Pedalò n. 3" << "03";
    QTest::newRow("jet ski 50") << int(Id::JetSki) << 50 << "Noleggio Moto 50" << "Moto d'Acqua n. 50" << "50";
}

void TestRecords::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    const RentalKind &k = RentalKind::get(RentalKind::Id(kind));
    // contains checks that the number lies in the kind's range.
    QVERIFY(k.contains(number));
    QTEST(k.sectionName(number), "section");
    QTEST(k.archiveItem(number), "item");
    QTEST(RentalKind::componentNumber(number), "component");
    QFETCH(QString, item);
    // printedItemLine puts "BENE NOLEGGIATO:" and two blanks before the archive item.
    QCOMPARE(RentalKind::printedItemLine(k.archiveItem(number)), QStringLiteral("BENE NOLEGGIATO:  ") + item);
}

void TestRecords::kindTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("status12");
    QTest::addColumn<QString>("boardCaption");
    QTest::addColumn<QString>("cardCaption");
    QTest::addColumn<QString>("printCaption");
    QTest::addColumn<QString>("word"); // the item as the three hints name it
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("logoRight");
    QTest::addColumn<QRect>("cardNumberBox");
    QTest::addColumn<QRect>("boardIcon");
    using Id = RentalKind::Id;
    const QString umbrellaStatus = QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 12.");
    const QString umbrellaCard = QStringLiteral(" Vizudoda Bagnolux - Scheda Noleggio Ombrellone");
    const QString umbrellaPrint = QStringLiteral("Stampa Scheda Noleggio Ombrellone");
    // All four umbrella ranges share this number box and icon.
    const QRect umbrellaBox(344, 8, 289, 74);
    const QRect umbrellaIcon(28, 20, 96, 73);
    QTest::newRow("umbrellas 1-50") << int(Id::UmbrellaA) << umbrellaStatus
                                    << " Vizudoda Bagnolux - Noleggio Ombrelloni da 1 a 50" << umbrellaCard
                                    << umbrellaPrint << "l'ombrellone" << 26 << 70 << umbrellaBox << umbrellaIcon;
    QTest::newRow("umbrellas 51-100") << int(Id::UmbrellaB) << umbrellaStatus
                                      << " Vizudoda Bagnolux - Noleggio Ombrelloni da 51 a 100" << umbrellaCard
                                      << umbrellaPrint << "l'ombrellone" << 26 << 70 << umbrellaBox << umbrellaIcon;
    QTest::newRow("umbrellas 101-150") << int(Id::UmbrellaC) << umbrellaStatus
                                       << " Vizudoda Bagnolux - Noleggio Ombrelloni da 101 a 150" << umbrellaCard
                                       << umbrellaPrint << "l'ombrellone" << 26 << 70 << umbrellaBox << umbrellaIcon;
    QTest::newRow("umbrellas 151-200") << int(Id::UmbrellaD) << umbrellaStatus
                                       << " Vizudoda Bagnolux - Noleggio Ombrelloni da 151 a 200" << umbrellaCard
                                       << umbrellaPrint << "l'ombrellone" << 26 << 70 << umbrellaBox << umbrellaIcon;
    QTest::newRow("canoes") << int(Id::Canoe) << "Registra il noleggio o la riconsegna della Canoa n. 12."
                            << " Vizudoda Bagnolux - Noleggio Canoe" << " Vizudoda Bagnolux - Scheda Noleggio Canoa"
                            << "Stampa Scheda Noleggio Canoa" << "la canoa" << 26 << 70 << QRect(408, 8, 225, 74)
                            << QRect(24, 23, 116, 68);
    // Pedal boats use a larger number font (36) and a wider logo edge (90) than the other kinds.
    QTest::newRow("pedal boats") << int(Id::PedalBoat) << "Registra il noleggio o la riconsegna del pedalò n. 12."
                                 << " Vizudoda Bagnolux - Noleggio Pedalò" << " Vizudoda Bagnolux - Scheda Noleggio Pedalò"
                                 << "Stampa Scheda Noleggio Pedalò" << "il pedalò" << 36 << 90 << QRect(416, 8, 217, 74)
                                 << QRect(28, 22, 105, 68);
    QTest::newRow("jet skis") << int(Id::JetSki) << "Registra il noleggio o la riconsegna della Moto d'Acqua n. 12."
                              << " Vizudoda Bagnolux - Noleggio Moto d'Acqua"
                              << " Vizudoda Bagnolux - Scheda Noleggio Moto d'Acqua"
                              << "Stampa Scheda Noleggio Moto d'Acqua" << "la moto d'acqua" << 28 << 85
                              << QRect(376, 8, 257, 74) << QRect(28, 25, 107, 62);
}

void TestRecords::kindTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, word);
    const RentalKind &k = RentalKind::get(RentalKind::Id(kind));
    QTEST(k.statusFor(12), "status12");
    QTEST(k.boardCaption, "boardCaption");
    QTEST(k.cardCaption, "cardCaption");
    QTEST(k.printCaption, "printCaption");
    QTEST(k.numberFontSize, "fontSize");
    QTEST(k.logoBoxRight, "logoRight");
    QTEST(k.cardNumberBox, "cardNumberBox");
    QTEST(k.boardIcon, "boardIcon");
    // "la canoa" -> "alla canoa", "della canoa"; "l'ombrellone" -> "all'ombrellone", "dell'ombrellone";
    // "il pedalò" -> "al pedalò", "del pedalò".
    const bool article = word.startsWith(QLatin1String("il "));
    // Only "il " is split off; "l'" and "la " stay with the noun, so "al" plus "la canoa" gives
    // "alla canoa" with no blank between.
    const QString noun = article ? word.mid(3) : word;
    const QString to = article ? QStringLiteral("al ") + noun : QStringLiteral("al") + noun;
    const QString of = article ? QStringLiteral("del ") + noun : QStringLiteral("del") + noun;
    QCOMPARE(k.boardHint, QStringLiteral("Fare clic sull'icona con il numero corrispondente ") + to
                              + QStringLiteral(" da noleggiare o da riprendere in consegna."));
    QCOMPARE(k.cardHint02, QStringLiteral("Alla riconsegna ") + of
                               + QStringLiteral(", completare l'inserimento dei dati, salvare e stampare la scheda."));
    // cardHint03 uses the word with its own article, unchanged.
    QCOMPARE(k.cardHint03, QStringLiteral("Premere Termina noleggio per rendere ") + word
                               + QStringLiteral(" di nuovo disponibile e archiviare la scheda."));
}

void TestRecords::record_layoutIsByteExact()
{
    const QByteArray bytes = sampleRecord(QStringLiteral("Ombrellone n. 7")).encode();
    // Each field is one length byte followed by its capacity: 51 + 11 + 51 + 4×3 + 4×16 + 251 =
    // 440.
    QCOMPARE(bytes.size(), 440);
    struct Field { int offset; QByteArray text; int capacity; };
    const QList<Field> fields = {
        {0, "Ombrellone n. 7", 50}, {51, "15/07/2026", 10}, {62, "Rossi Mario", 50},
        {113, "09", 2}, {116, "00", 2}, {119, "10", 2}, {122, "20", 2},
        {125, "1,33", 15}, {141, "10,00", 15}, {157, "0,00", 15}, {173, "13,30", 15},
        {189, "ombrellone in prima fila", 250},
    };
    for (const Field &f : fields) {
        // The length byte holds the text's length, read unsigned, not the field's capacity.
        QCOMPARE(int(quint8(bytes.at(f.offset))), f.text.size());
        QCOMPARE(bytes.mid(f.offset + 1, f.text.size()), f.text);
        // zero-filled after the text, up to the field's capacity
        QCOMPARE(bytes.mid(f.offset + 1 + f.text.size(), f.capacity - f.text.size()),
                 QByteArray(f.capacity - f.text.size(), '\0'));
    }
}

void TestRecords::record_pedalBoatItemIsWindows1252()
{
    TRecordScheda r;
    r.Bene = RentalKind::get(RentalKind::Id::PedalBoat).archiveItem(3);
    const QByteArray bytes = r.encode();
    // "Pedalò n. 3" has 11 characters and takes 11 bytes: ò is a single Windows-1252 byte, and
    // decode turns it back into ò.
    QCOMPARE(int(bytes.at(0)), 11);
    QCOMPARE(bytes.mid(1, 11), QByteArray("Pedal\xF2 n. 3"));
    QCOMPARE(TRecordScheda::decode(bytes).Bene, QStringLiteral("Pedalò n. 3"));
}

void TestRecords::record_cutsToCapacity()
{
    TRecordScheda r;
    r.Note = QString(250, QLatin1Char('n'));
    // Blanks are dropped before cutting: 2 + 60 + 2 characters become 50 'c'. Cutting first and
    // trimming afterwards would leave only 48.
    r.Cliente = QStringLiteral("  ") + QString(60, QLatin1Char('c')) + QStringLiteral("  ");
    QByteArray bytes = r.encode();
    QCOMPARE(int(quint8(bytes.at(189))), 250);
    QCOMPARE(TRecordScheda::decode(bytes).Note, QString(250, QLatin1Char('n')));
    QCOMPARE(TRecordScheda::decode(bytes).Cliente, QString(50, QLatin1Char('c')));

    // 252 characters are cut to 250: 249 'n' followed by 'X'.
    r.Note = QString(249, QLatin1Char('n')) + QStringLiteral("XYZ");
    bytes = r.encode();
    QCOMPARE(int(quint8(bytes.at(189))), 250);
    QCOMPARE(TRecordScheda::decode(bytes).Note, QString(249, QLatin1Char('n')) + QLatin1Char('X'));
}

void TestRecords::record_roundTrip()
{
    const TRecordScheda r = sampleRecord(QStringLiteral("Moto d'Acqua n. 5"));
    QCOMPARE(TRecordScheda::decode(r.encode()), r);
}

void TestRecords::record_unmappableCharacter_becomesQuestionMark()
{
    TRecordScheda r;
    r.Cliente = QStringLiteral("Żaneta €");
    const QByteArray bytes = r.encode();
    // Offset 63 is the customer's first text byte, with the length byte at 62. Ż has no
    // Windows-1252 byte and becomes '?', while € is kept as its one byte.
    QCOMPARE(bytes.mid(63, 8), QByteArray("?aneta \x80"));
}

void TestRecords::record_controlCharacters_goAsInTheIni_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Control characters are removed wherever they are, and blanks at the ends are trimmed
    // afterwards.
    QTest::newRow("tab inside") << QStringLiteral("Rossi\tMario") << QStringLiteral("RossiMario");
    QTest::newRow("line ends") << QStringLiteral("Rossi\r\nMario\n") << QStringLiteral("RossiMario");
    // ESC and DEL are removed, but the "[1m" after ESC stays.
    QTest::newRow("escape and delete") << QStringLiteral("\x1b[1mRossi\x7f") << QStringLiteral("[1mRossi");
    // Removing the controls leaves blanks at the ends, which the trim then takes: the name comes
    // out bare.
    QTest::newRow("blanks around a control") << QStringLiteral(" \t Rossi \r") << QStringLiteral("Rossi");
}

void TestRecords::record_controlCharacters_goAsInTheIni()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TRecordScheda r;
    r.Cliente = typed;
    r.Note = typed;
    // The same text must come out alike through a record and through the ini file.
    const TRecordScheda archived = TRecordScheda::decode(r.encode());
    QCOMPARE(archived.Cliente, kept);
    QCOMPARE(archived.Note, kept);
    IniFile ini;
    ini.writeString(QStringLiteral("Noleggio Ombrellone 7"), QStringLiteral("Cliente"), typed);
    QCOMPARE(IniFile::fromBytes(ini.toBytes()).readString(QStringLiteral("Noleggio Ombrellone 7"), QStringLiteral("Cliente")),
             kept);
}

void TestRecords::windows1252_highControlRange_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    const int table[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // One row for each byte from 0x80 to 0x9F, paired with the table's entry.
    for (int i = 0; i < 32; ++i)
        QTest::addRow("0x%X", 0x80 + i) << 0x80 + i << table[i];
    // Bytes outside 0x80–0x9F map to the same code point.
    QTest::newRow("0x7F") << 0x7F << 0x7F;
    QTest::newRow("0xA0") << 0xA0 << 0xA0;
    QTest::newRow("0xF2") << 0xF2 << 0xF2;
    QTest::newRow("0xFF") << 0xFF << 0xFF;
}

void TestRecords::windows1252_highControlRange()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    // The table itself: a record leaves out DEL, a control character, before
    // converting.
    const QString text = QStringLiteral("a") + QChar(char16_t(codePoint)) + QStringLiteral("b");
    // Encoding and decoding are both checked, with the character between ASCII letters, so the
    // neighbouring bytes must stay in place.
    QCOMPARE(Windows1252::encode(text), QByteArray("a") + char(byte) + 'b');
    QCOMPARE(Windows1252::decode(QByteArray("a") + char(byte) + 'b'), text);
}

void TestRecords::record_lengthAboveCapacity_readsOnlyTheField()
{
    QByteArray bytes = sampleRecord(QStringLiteral("Canoa n. 3")).encode();
    // A length byte of 200 over a capacity of 50: decode reads only the 50 bytes of the field.
    bytes[62] = char(200); // customer: capacity 50
    bytes.replace(63, 50, QByteArray(50, 'c'));
    // A length of 9 over a capacity of 2 reads "09"; the fields after it are read at their own
    // fixed offsets and stay intact.
    bytes[113] = char(9); // start hour: capacity 2
    const TRecordScheda r = TRecordScheda::decode(bytes);
    QCOMPARE(r.Cliente, QString(50, QLatin1Char('c')));
    QCOMPARE(r.OreInizio, QStringLiteral("09"));
    QCOMPARE(r.MinInizio, QStringLiteral("00"));
    QCOMPARE(r.Note, QStringLiteral("ombrellone in prima fila"));
}

void TestRecords::archive_firstAppendCreatesFile()
{
    TempProgramFolder folder;
    // pathForYear names "<year>.nol" in the program folder.
    const QString path = YearArchive::pathForYear(2026);
    QCOMPARE(path, folder.file("2026.nol"));
    // append creates the file on the first call and returns the record count after appending.
    QCOMPARE(YearArchive::append(path, sampleRecord("Canoa n. 1")), 1);
    QCOMPARE(folder.read("2026.nol").size(), 440);
    QCOMPARE(YearArchive::append(path, sampleRecord("Canoa n. 2")), 2);
    YearArchive archive(path);
    archive.open();
    QCOMPARE(archive.count(), 2);
    // seek is zero-based, so 1 is the second record; once it has been read the archive is at its
    // end.
    archive.seek(1);
    QCOMPARE(archive.read().Bene, QStringLiteral("Canoa n. 2"));
    QVERIFY(archive.atEnd());
}

void TestRecords::archive_partialTail_isIgnoredAndOverwritten()
{
    TempProgramFolder folder;
    QByteArray existing = sampleRecord("Ombrellone n. 1").encode() + sampleRecord("Ombrellone n. 2").encode();
    // 120 stray bytes after two whole records: 1000 bytes still count as two records.
    existing += QByteArray(120, 'x');
    folder.write("2026.nol", existing);
    const QString path = folder.file("2026.nol");
    {
        YearArchive archive(path);
        archive.open();
        QCOMPARE(archive.count(), 2);
    }
    // The record is written at 880, over the stray tail: 880 + 440 = 1320 bytes.
    QCOMPARE(YearArchive::append(path, sampleRecord("Ombrellone n. 3")), 3);
    const QByteArray after = folder.read("2026.nol");
    QCOMPARE(after.size(), 1320);
    QCOMPARE(after.left(880), existing.left(880));
    QCOMPARE(after.mid(880), sampleRecord("Ombrellone n. 3").encode());
}

void TestRecords::archive_openNeverEmptiesExisting()
{
    TempProgramFolder folder;
    const QByteArray existing = sampleRecord("Ombrellone n. 1").encode();
    folder.write("2025.nol", existing);
    YearArchive archive(folder.file("2025.nol"));
    archive.open();
    archive.close();
    // Opening and closing an existing archive leaves its bytes unchanged.
    QCOMPARE(folder.read("2025.nol"), existing);

    YearArchive fresh(folder.file("2024.nol"));
    fresh.open();
    QCOMPARE(fresh.count(), 0);
    // In a writable folder, opening a missing year creates an empty file.
    QVERIFY(folder.exists("2024.nol"));
}

void TestRecords::archive_rewriteInPlace_touchesOneRecord()
{
    TempProgramFolder folder;
    const QString path = folder.file("2026.nol");
    for (int i = 1; i <= 5; ++i)
        YearArchive::append(path, sampleRecord(QStringLiteral("Ombrellone n. %1").arg(i)));
    const QByteArray before = folder.read("2026.nol");
    // Index 2 is zero-based: bytes 880 to 1320 change, while the rest and the size stay.
    YearArchive::rewrite(path, 2, sampleRecord("Canoa n. 9"));
    const QByteArray after = folder.read("2026.nol");
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(880), before.left(880));
    QCOMPARE(after.mid(880, 440), sampleRecord("Canoa n. 9").encode());
    QCOMPARE(after.mid(1320), before.mid(1320));
}

void TestRecords::archive_unreachableFolder_throws()
{
    const QString path = QStringLiteral("/nonexistent-folder-for-bagnolux/2026.nol");
    // The folder does not exist, so both append and open throw FileError.
    QVERIFY_THROWS_EXCEPTION(FileError, YearArchive::append(path, sampleRecord("Canoa n. 1")));
    YearArchive archive(path);
    QVERIFY_THROWS_EXCEPTION(FileError, archive.open());
}

void TestRecords::archive_readOnlyFolder_readsAndOnlyWritesFail()
{
    TempProgramFolder folder;
    const QByteArray existing = sampleRecord("Ombrellone n. 1").encode() + sampleRecord("Canoa n. 2").encode();
    folder.write("2025.nol", existing);
    // Skipped where the folder cannot be made read-only.
    if (!folder.makeReadOnly())
        QSKIP("this machine allows no read-only folder");

    YearArchive archive(folder.file("2025.nol"));
    archive.open();
    QCOMPARE(archive.count(), 2);
    archive.seek(1);
    // Reading works without write access.
    QCOMPARE(archive.read(), sampleRecord("Canoa n. 2"));
    archive.close();

    // A year that has no file and cannot have one here holds no record.
    YearArchive missing(folder.file("2024.nol"));
    // In a folder that cannot be written, a missing year opens as an empty archive instead of
    // throwing; readBlock returns 0 bytes and no file is made.
    missing.open();
    QCOMPARE(missing.count(), 0);
    QByteArray block;
    QCOMPARE(missing.readBlock(block, 10), 0);
    missing.close();
    QVERIFY(!folder.exists("2024.nol"));

    // Both appends fail, to the existing file and to a new one, and the existing file keeps its
    // bytes.
    QVERIFY_THROWS_EXCEPTION(FileError, YearArchive::append(folder.file("2025.nol"), sampleRecord("Canoa n. 3")));
    QVERIFY_THROWS_EXCEPTION(FileError, YearArchive::append(folder.file("2024.nol"), sampleRecord("Canoa n. 3")));
    QCOMPARE(folder.read("2025.nol"), existing);
}

// A desk logged in as another user adds to an archive another desk created (mode
// 0644) in a folder every desk may write: the archive refuses, not the folder,
// and the failure names the archive.
void TestRecords::archive_fileOfAnotherUser_refusalNamesTheFile()
{
    TempProgramFolder folder;
    const QString path = folder.file("2024.nol");
    YearArchive::append(path, sampleRecord("Canoa n. 1"));
    const QByteArray before = folder.read("2024.nol");
    // With the folder at 0777, the folder allows the write, so the refusal can only come from the
    // file's own 0644 mode.
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    // Root plays the other user's desk for the moment of the append; any other
    // user meets a file it may not write as its own read-only one.
    const bool asAnotherUser = ::geteuid() == 0;
    if (asAnotherUser) {
        QVERIFY(::setegid(65534) == 0);
        QVERIFY(::seteuid(65534) == 0);
    } else {
        // A non-root user owns the file, so it is made 0444 to be refused in the same way.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    }
    QString text;
    // cause starts as Other, so if nothing is thrown the comparison below fails.
    FileError::Cause cause = FileError::Cause::Other;
    try {
        YearArchive::append(path, sampleRecord("Canoa n. 2"));
    } catch (const FileError &failure) {
        text = failure.message();
        cause = failure.cause();
    }
    if (asAnotherUser) {
        QVERIFY(::seteuid(0) == 0);
        QVERIFY(::setegid(0) == 0);
    }
    // The message names the archive twice and never names the folder.
    QCOMPARE(text, QStringLiteral("Impossibile scrivere il file %1. Il file %1 non permette la scrittura a questa "
                                  "postazione (appartiene a un altro utente o è di sola lettura): tutte le postazioni "
                                  "devono scrivere i file della cartella del programma come un unico utente.")
                       .arg(path));
    QCOMPARE(cause, FileError::Cause::NotWritable);
    QCOMPARE(folder.read("2024.nol"), before);
    // The failed append leaves no .lock file behind.
    QVERIFY(!folder.exists("2024.nol.lock"));
}

namespace {

// What the finish tests play: another desk's lock on the archive, and what this
// desk sees at each of its waits.
struct FinishPlay {
    // The ini lock file exists only while this desk holds it, so its presence tells a wait which
    // phase it is in.
    QString iniLock;
    // The name matched in the file-call hook to spot this desk's archive lock.
    QString archiveLock;
    // Not owned here; the observer unlocks it when the desk is meant to let go.
    QLockFile *otherDesk = nullptr;
    bool otherDeskLetsGoWhenAlone = false; // releases the archive once this desk waits for it alone
    QStringList waits; // "ini held" or "alone", at each wait for the archive
    // Milliseconds added to the test clock once, at the first close on the archive's lock file;
    // set to zero after firing.
    int stallOnceArchiveLockedMs = 0;
};
// The captureless observer and the hook function reach the play through this pointer; it is set
// only around finishRental.
FinishPlay *g_play = nullptr;

int slowShareOnceArchiveLocked(FileLock::FileCall call, const QByteArray &name)
{
    // Once this desk has made the archive's lock, the share takes its time: so
    // much of Bagnolux.ini's margin is gone before the record could be sent.
    if (g_play && g_play->stallOnceArchiveLockedMs > 0 && call == FileLock::FileCall::Close
        && name == QFile::encodeName(g_play->archiveLock)) {
        // std::exchange zeroes the stall, so it fires only once.
        FileLock::advanceClockForTesting(std::exchange(g_play->stallOnceArchiveLockedMs, 0));
    }
    // Returns 0 for every call; the hook only moves the clock.
    return 0;
}

// Umbrella 7, rented to Verdi, saved in the folder's Bagnolux.ini.
RentalSection umbrella7RentedToVerdi()
{
    // Starts from free values so every key is written; only the customer and the state differ.
    RentalSection rented = RentalSection::freeValues();
    rented.Cliente = QStringLiteral("Verdi");
    rented.Stato = RentalSection::Occupied;
    // Saved to the folder's ini so finishRental finds the item rented.
    RentalFile::saveSection(QStringLiteral("Noleggio Ombrellone 7"), rented);
    return rented;
}

} // namespace

void TestRecords::finishRental_holdsBothLocksInOneOrder_data()
{
    QTest::addColumn<bool>("otherDeskHoldsArchive");
    QTest::addColumn<bool>("otherDeskLetsGo");
    QTest::addColumn<int>("stallMs"); // the share stalls so long once the archive is locked
    QTest::addColumn<int>("result"); // RentalFile::Finish::Result
    QTest::addColumn<int>("cause");  // FileError::Cause of the failure told, -1: none
    QTest::newRow("both free") << false << false << 0 << int(RentalFile::Finish::Result::Done) << -1;
    // The other desk lets go only when this desk waits for the archive without holding the ini
    // lock.
    QTest::newRow("archive busy past the outer room, then free when waited for alone")
        << true << true << 0 << int(RentalFile::Finish::Result::Done) << -1;
    QTest::newRow("archive busy past the outer room and when waited for alone")
        << true << false << 0 << int(RentalFile::Finish::Result::ArchiveFailed)
        << int(FileError::Cause::InUse);
    // A stall of 8000 or 6000 ms after the archive is locked leaves too little of the ini lock's
    // margin: nothing is written, and the failure is TooSlow.
    QTest::newRow("no room left for Bagnolux.ini once the archive is locked")
        << false << false << 8000 << int(RentalFile::Finish::Result::ArchiveFailed)
        << int(FileError::Cause::TooSlow);
    // What follows the record takes as long again on such a share.
    QTest::newRow("more than half the margin used once the archive is locked")
        << false << false << 6000 << int(RentalFile::Finish::Result::ArchiveFailed)
        << int(FileError::Cause::TooSlow);
}

// The end of a rental holds Bagnolux.ini's lock, then the archive's inside it.
// When the archive's cannot be had within the outer's room, the outer is given
// back, the archive's waited for alone, and the pair tried once more; a second
// failure is told. The record is sent only while Bagnolux.ini's lock keeps room
// for what follows it. Whatever fails, nothing is written but both or neither.
void TestRecords::finishRental_holdsBothLocksInOneOrder()
{
    QFETCH(bool, otherDeskHoldsArchive);
    QFETCH(bool, otherDeskLetsGo);
    QFETCH(int, stallMs);
    QFETCH(int, result);
    QFETCH(int, cause);
    TempProgramFolder folder;
    const QString section = QStringLiteral("Noleggio Ombrellone 7");
    const RentalSection rented = umbrella7RentedToVerdi();
    const QString archive = folder.file("2024.nol");

    FinishPlay play;
    play.iniLock = folder.file("Bagnolux.ini.lock");
    play.archiveLock = folder.file("2024.nol.lock");
    play.otherDeskLetsGoWhenAlone = otherDeskLetsGo;
    play.stallOnceArchiveLockedMs = stallMs;
    QLockFile otherDesk(play.archiveLock);
    if (otherDeskHoldsArchive)
        QVERIFY(otherDesk.tryLock(0));
    play.otherDesk = &otherDesk;
    // Set before the observer and the hook that read it are installed.
    g_play = &play;
    // Every wait passes a second at once, instead of in real time.
    const FileLock::WaitObserver before = FileLock::setWaitObserver([](const FileLock::Waiting &waiting) {
        if (waiting.fileName == QLatin1String("2024.nol")) {
            const bool iniHeld = QFile::exists(g_play->iniLock);
            g_play->waits << (iniHeld ? QStringLiteral("ini held") : QStringLiteral("alone"));
            if (!iniHeld && g_play->otherDeskLetsGoWhenAlone)
                g_play->otherDesk->unlock();
        }
        // Each wait moves the test clock 1000 ms instead of sleeping.
        FileLock::advanceClockForTesting(1000);
        return true;
    });
    FileLock::setFileCallHookForTesting(slowShareOnceArchiveLocked);
    const RentalFile::Finish finish = RentalFile::finishRental(section, rented, archive, sampleRecord("Ombrellone n. 7"));
    FileLock::setFileCallHookForTesting(nullptr);
    FileLock::setWaitObserver(before);
    g_play = nullptr;
    // Releases the other desk's lock if it is still held.
    otherDesk.unlock();

    QCOMPARE(int(finish.result), result);
    // With no failure reported, the pointer is null and the cause compares as -1.
    QCOMPARE(finish.failure ? int(finish.failure->cause()) : -1, cause);
    const bool done = finish.result == RentalFile::Finish::Result::Done;
    // Done leaves exactly one 440-byte record; a failure leaves no record or no file.
    QCOMPARE(folder.exists("2024.nol") ? folder.read("2024.nol").size() / 440 : 0, done ? 1 : 0);
    // The section is still rented exactly when nothing was archived: both writes happen or neither
    // does.
    QCOMPARE(RentalFile::readSection(section).isRented(), !done);
    // The ini lock is released in every case.
    QVERIFY(!folder.exists("Bagnolux.ini.lock"));
    if (otherDeskHoldsArchive) {
        // First inside Bagnolux.ini's lock, then alone, never the other way round.
        QVERIFY2(play.waits.startsWith(QStringLiteral("ini held")), qPrintable(play.waits.join(", ")));
        QVERIFY2(play.waits.contains(QStringLiteral("alone")), qPrintable(play.waits.join(", ")));
        // No "ini held" wait may come after the first "alone" wait.
        QCOMPARE(play.waits.indexOf(QStringLiteral("ini held"), play.waits.indexOf(QStringLiteral("alone"))), -1);
    }
}

// The new Bagnolux.ini, the item freed, is written before the record is sent: a
// disk too full for it leaves the archive as it was, and the item rented.
void TestRecords::finishRental_fullDiskForBagnoluxIni_archivesNothing()
{
    TempProgramFolder folder;
    const QString section = QStringLiteral("Noleggio Ombrellone 7");
    const RentalSection rented = umbrella7RentedToVerdi();
    // The next SafeFile creation fails with ENOSPC; reset restores normal behaviour before the
    // checks.
    SafeFile::Testing::failCreate(ENOSPC);
    try {
        RentalFile::finishRental(section, rented, folder.file("2024.nol"), sampleRecord("Ombrellone n. 7"));
        QFAIL("finished on a full disk");
    } catch (const FileError &e) {
        QCOMPARE(e.cause(), FileError::Cause::DiskFull);
    }
    SafeFile::Testing::reset();
    // The archive is absent or empty.
    QVERIFY(!folder.exists("2024.nol") || folder.read("2024.nol").isEmpty());
    // The customer is still stored, so the item stays rented.
    QCOMPARE(RentalFile::readSection(section).Cliente, QStringLiteral("Verdi"));
    QVERIFY(!folder.exists("Bagnolux.ini.lock"));
}

void TestRecords::section_readsMissingAsEmpty_andFreeValuesReadBackEmpty()
{
    TempProgramFolder folder;
    const QString name = QStringLiteral("Noleggio Ombrellone 7");
    // A missing section reads as a default RentalSection, not as free values.
    QCOMPARE(RentalSection::read(IniFile::load(RentalFile::path()), name), RentalSection{});

    RentalFile::saveSection(name, RentalSection::freeValues());
    const RentalSection back = RentalSection::read(IniFile::load(RentalFile::path()), name);
    // Free values write a single blank for Cliente and Note, which reads back empty.
    QCOMPARE(back.Cliente, QString());
    QCOMPARE(back.Note, QString());
    QCOMPARE(back.OreInizio, QStringLiteral("00"));
    QCOMPARE(back.TotOre, QStringLiteral("0"));
    QCOMPARE(back.Totale, QStringLiteral("0,00"));
    QCOMPARE(back.Stato, QStringLiteral("LIBERO"));
    // The whole file is fixed byte for byte, including its three leading bytes and the empty line
    // that closes the section.
    QCOMPARE(folder.read("Bagnolux.ini"),
             QByteArray("\xEF\xBB\xBF[Noleggio Ombrellone 7]\nCliente= \nOre Inizio=00\nMinuti Inizio=00\n"
                        "Ore Fine=00\nMinuti Fine=00\nTotale Ore=0\nTariffa Oraria=0,00\n"
                        "Costi Accessori=0,00\nTotale Dovuto=0,00\nNote= \nStato=LIBERO\n\n"));
}

void TestRecords::section_stateRule_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("rented");
    QTest::newRow("occupied") << QByteArray("Stato=OCCUPATO") << true;
    // Key and value are trimmed before comparing.
    QTest::newRow("blanks around") << QByteArray("Stato =   OCCUPATO  ") << true;
    // The comparison is case-sensitive: only OCCUPATO counts as rented.
    QTest::newRow("lower case") << QByteArray("Stato=occupato") << false;
    QTest::newRow("free") << QByteArray("Stato=LIBERO") << false;
    QTest::newRow("other text") << QByteArray("Stato=RISERVATO") << false;
    // A missing Stato key counts as free.
    QTest::newRow("missing key") << QByteArray("Cliente=Rossi") << false;
}

void TestRecords::section_stateRule()
{
    QFETCH(QByteArray, line);
    // CRLF line ends are read like LF.
    const IniFile ini = IniFile::fromBytes("[Noleggio Ombrellone 7]\r\n" + line + "\r\n");
    QTEST(RentalSection::isRented(ini, QStringLiteral("Noleggio Ombrellone 7")), "rented");
    // A section absent from the file is not rented.
    QVERIFY(!RentalSection::isRented(ini, QStringLiteral("Noleggio Ombrellone 8")));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
