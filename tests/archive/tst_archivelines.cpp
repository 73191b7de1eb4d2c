/*
 * Checks how an archive record becomes one fixed-width line of text, how search filters accept or
 * turn away records, how lines sort, and how a key is found in a list of lines. Records come from
 * ArchiveFixture::rental and are turned into raw bytes by rawRecord. RecordLines builds its lines
 * from those bytes, the same bytes a file holds, and they can be compared with
 * ArchiveLines::RigaScheda built from the record. The file-level cases write a real archive into a
 * TempProgramFolder and read it through ArchiveScan::search, Summary, MonthTakings and ExportGrid.
 * Those cases cover a missing file, a partial trailing record, an unreachable folder and a
 * read-only folder.
 */
#include "core/archivelines.h"
#include "core/exportgrid.h"
#include "core/monthtakings.h"
#include "core/summary.h"
#include "core/fileerror.h"
#include "tests/support/archivefixture.h"
#include "tests/support/tempprogramfolder.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using ArchiveFixture::rawRecord;
using ArchiveFixture::rental;

namespace {

// n blanks, for the padding of the expected lines.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Appends each record's raw bytes in list order, numbering them from 1 as their places in a file
// would be, and leaves the lines unsorted.
RecordLines linesOf(const QList<TRecordScheda> &records)
{
    RecordLines lines;
    int number = 0;
    for (const TRecordScheda &r : records)
        lines.appendRecord(rawRecord(r).constData(), ++number);
    return lines;
}

} // namespace

class TestArchiveLines : public QObject
{
    Q_OBJECT
private slots:
    void rigaScheda_data();
    void rigaScheda();
    void matching_data();
    void matching();
    void matching_noFilter_listsEverything();
    void sort_datesDayFirst_caseIgnored_equalLinesKeepFileOrder();
    void sort_agreesWithPlainTextOrder_onManyRecords();
    void search_duplicateLines_keepEachRecordNumber();
    void search_missingArchive_createsEmptyFileAndListsNothing();
    void search_partialTail_isNotListed_andFileUntouched();
    void search_unreachableFolder_throws();
    void everyReader_worksOnAReadOnlyFolder();
    void findInList_walk();
    void findInList_keyOnlyInSelectedLine_keepsIt();
    void findInList_trailingBlank_missesAmountAtLineEnd();
    void findInList_characterNoArchiveHolds_findsNothing();
};

void TestArchiveLines::rigaScheda_data()
{
    QTest::addColumn<TRecordScheda>("record");
    QTest::addColumn<QString>("expected");

    TRecordScheda plain = rental(QStringLiteral("01/08/2026"), QStringLiteral("Rossi Mario"), QStringLiteral("20,00"));
    // Each piece is padded to a fixed width: the customer to 35 (the 11 of "Rossi Mario" plus 24
    // blanks), the item to 22 (15 plus 7) and the hours to 12 (3 plus 9). Each time is padded to 5
    // after its "Dalle " or "alle ".
    QTest::newRow("padded pieces, euro sign")
        << plain
        << QStringLiteral("Scheda del 01/08/2026  Cliente: Rossi Mario") + blanks(24)
               + QStringLiteral("  Bene: Ombrellone n. 7") + blanks(7)
               + QStringLiteral("  Dalle 09:30  alle 12:00  Tot. ore: 2,5") + blanks(9)
               + QStringLiteral("  TOTALE: \u20AC 20,00");

    TRecordScheda longTexts = plain;
    // Longer texts are cut to the same widths: 35 characters of the customer end at "Mo", and 22
    // of the item end at "con".
    longTexts.Cliente = QStringLiteral("Bartolomeo Giovanni Della Rovere Montefeltro");
    longTexts.Bene = QStringLiteral("Moto d'Acqua n. 12 con carrello");
    longTexts.OreInizio = QStringLiteral("9");
    longTexts.MinInizio = QStringLiteral("30");
    // Times and the amount are trimmed: " 1" and "5 " print as "1:5" padded to 5, and "  1234,50 "
    // prints as "1234,50". "9" stays a one-digit hour.
    longTexts.OreFine = QStringLiteral(" 1");
    longTexts.MinFine = QStringLiteral("5 ");
    longTexts.Totale = QStringLiteral("  1234,50 ");
    QTest::newRow("cut to width, short hour, trimmed amount")
        << longTexts
        << QStringLiteral("Scheda del 01/08/2026  Cliente: Bartolomeo Giovanni Della Rovere Mo")
               + QStringLiteral("  Bene: Moto d'Acqua n. 12 con")
               + QStringLiteral("  Dalle 9:30   alle 1:5    Tot. ore: 2,5") + blanks(9)
               + QStringLiteral("  TOTALE: \u20AC 1234,50");

    // A record with every field empty still yields every label and all the padding, down to the
    // euro sign with nothing after it.
    TRecordScheda empty;
    QTest::newRow("empty record")
        << empty
        << QStringLiteral("Scheda del ") + blanks(10) + QStringLiteral("  Cliente: ") + blanks(35)
               + QStringLiteral("  Bene: ") + blanks(22) + QStringLiteral("  Dalle :    ") + QStringLiteral("  alle :    ")
               + QStringLiteral("  Tot. ore: ") + blanks(12) + QStringLiteral("  TOTALE: \u20AC ");

    TRecordScheda accents = plain;
    // Accented letters count as one character each: "Nicolò Società" is 14 long, padded with 21
    // blanks to 35.
    accents.Bene = QStringLiteral("Pedalò n. 3");
    accents.Cliente = QStringLiteral("Nicolò Società");
    QTest::newRow("accented letters")
        << accents
        << QStringLiteral("Scheda del 01/08/2026  Cliente: Nicolò Società") + blanks(21)
               + QStringLiteral("  Bene: Pedalò n. 3") + blanks(11)
               + QStringLiteral("  Dalle 09:30  alle 12:00  Tot. ore: 2,5") + blanks(9)
               + QStringLiteral("  TOTALE: \u20AC 20,00");
}

void TestArchiveLines::rigaScheda()
{
    QFETCH(TRecordScheda, record);
    QFETCH(QString, expected);
    const QString line = ArchiveLines::RigaScheda(record);
    QCOMPARE(line, expected);
    // In every row the euro sign and its blank sit at 156, so everything up to the amount is a
    // fixed 158 characters. Only the amount's length changes the line's length.
    QCOMPARE(line.size(), 158 + ArchiveLines::RigaScheda(record).section(QStringLiteral("\u20AC "), 1).size());
    QCOMPARE(line.indexOf(QStringLiteral("\u20AC ")), 156);
    // The line built straight from the record's bytes is the same text.
    RecordLines lines;
    lines.appendRecord(rawRecord(record).constData(), 1);
    QCOMPARE(lines.text(0), expected);
}

void TestArchiveLines::matching_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("otherField");
    QTest::addColumn<QString>("otherFilter");
    QTest::addColumn<TRecordScheda>("record");
    QTest::addColumn<bool>("listed");

    const TRecordScheda rossi = rental(QStringLiteral("15/07/2026"), QStringLiteral("Mario Rossi"), QStringLiteral("23,75"));
    // none marks a row with no second filter; matching() then sets only the first.
    const int none = -1;
    const int customer = int(SearchField::Cliente);
    const int notes = int(SearchField::Note);
    const int start = int(SearchField::OraInizio);
    const int end = int(SearchField::OraFine);
    const int hours = int(SearchField::TotOre);

    QTest::newRow("capitals find small letters") << customer << "ROSSI" << none << "" << rossi << true;
    QTest::newRow("middle of the text") << customer << "io ro" << none << "" << rossi << true;
    // Filters are not trimmed. The typed blank after "rossi" must meet a blank in the field, and
    // "Mario Rossi" ends right after the name.
    QTest::newRow("trailing blank is typed: misses a name at the end")
        << customer << "rossi " << none << "" << rossi << false;
    TRecordScheda rossiFirst = rossi;
    rossiFirst.Cliente = QStringLiteral("Rossi Mario");
    QTest::newRow("trailing blank is typed: finds it before another word")
        << customer << "rossi " << none << "" << rossiFirst << true;
    TRecordScheda accent = rossi;
    accent.Note = QStringLiteral("è pagato");
    // Only ASCII capitals are folded to small letters, so "È" and "è" stay different.
    QTest::newRow("accented capital does not find the small one") << notes << "È" << none << "" << accent << false;
    QTest::newRow("accented letter finds itself") << notes << "è pag" << none << "" << accent << true;
    // The archive keeps '?' for a character it cannot hold; such a character typed
    // in a filter must not find that '?'.
    TRecordScheda unholdable = rossi;
    unholdable.Note = QStringLiteral("pagato \u4E2D");
    QTest::newRow("a character no archive holds finds nothing") << notes << "pagato \u4E2D" << none << "" << unholdable << false;
    QTest::newRow("the '?' it was stored as finds itself") << notes << "pagato ?" << none << "" << unholdable << true;
    // Times are matched as their stored hh:mm text, so "9:3" occurs inside "09:30" but not in the
    // end time "12:00".
    QTest::newRow("start time hh:") << start << "09:" << none << "" << rossi << true;
    QTest::newRow("start time 9:3 finds 09:30") << start << "9:3" << none << "" << rossi << true;
    QTest::newRow("end time is its own field") << end << "9:3" << none << "" << rossi << false;
    TRecordScheda twelve = rossi;
    twelve.TotOre = QStringLiteral("12");
    TRecordScheda three = rossi;
    three.TotOre = QStringLiteral("3");
    // The hours filter is a substring test, not a number comparison: "2" occurs in "2,5" and in
    // "12" but not in "3".
    QTest::newRow("number filter is a text: 2 in 2,5") << hours << "2" << none << "" << rossi << true;
    QTest::newRow("number filter is a text: 2 in 12") << hours << "2" << none << "" << twelve << true;
    QTest::newRow("number filter is a text: 2 not in 3") << hours << "2" << none << "" << three << false;
    TRecordScheda stored = rossi;
    stored.Cliente = QStringLiteral("Mario Rossi "); // a stored trailing blank is compared too
    QTest::newRow("field compared as stored, not trimmed") << customer << "rossi " << none << "" << stored << true;
    QTest::newRow("two filters: both must occur") << customer << "rossi" << notes << "nessuna" << rossi << true;
    QTest::newRow("two filters: one missing turns the record away")
        << customer << "bianchi" << notes << "nessuna" << rossi << false;
    TRecordScheda spacedNotes = rossi;
    spacedNotes.Note = QStringLiteral("lettino e sdraio");
    // A blank-only Note filter is ignored. The customer filter "bianchi" alone decides and turns
    // the record away, even though its notes contain a blank.
    QTest::newRow("a blank-only filter never lets a turned-away record through")
        << customer << "bianchi" << notes << " " << spacedNotes << false;
    QTest::newRow("a blank-only filter alone filters nothing") << notes << "   " << none << "" << rossi << true;
}

void TestArchiveLines::matching()
{
    QFETCH(int, field);
    QFETCH(QString, filter);
    QFETCH(int, otherField);
    QFETCH(QString, otherFilter);
    QFETCH(TRecordScheda, record);
    QFETCH(bool, listed);
    SearchFilters filters;
    // Filters are indexed by their SearchField value, and every field left empty filters nothing.
    filters.text[size_t(field)] = filter;
    if (otherField >= 0)
        filters.text[size_t(otherField)] = otherFilter;
    const RecordMatcher matcher(filters);
    // matches() is given the record's raw bytes, the form in which it meets records in a file.
    QCOMPARE(matcher.matches(rawRecord(record).constData()), listed);
}

void TestArchiveLines::matching_noFilter_listsEverything()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, {rental(QStringLiteral("02/07/2026"), QStringLiteral("B"), QStringLiteral("1,00")),
                                        TRecordScheda(),
                                        rental(QStringLiteral("01/07/2026"), QStringLiteral("A"), QStringLiteral("2,00"))});
    SearchFilters filters;
    // A blank-only filter counts as no filter, so even the empty record is listed.
    filters[SearchField::Note] = QStringLiteral("  ");
    const RecordLines lines = ArchiveScan::search(path, filters);
    QCOMPARE(lines.size(), 3);
    // The empty record sorts first (its date piece is blank), then by date.
    QCOMPARE(lines.recordNumber(0), 2);
    QCOMPARE(lines.recordNumber(1), 3);
    QCOMPARE(lines.recordNumber(2), 1);
}

void TestArchiveLines::sort_datesDayFirst_caseIgnored_equalLinesKeepFileOrder()
{
    RecordLines lines = linesOf({
        rental(QStringLiteral("02/07/2026"), QStringLiteral("Alfa"), QStringLiteral("1,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("Bravo"), QStringLiteral("1,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("alfa"), QStringLiteral("1,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("ALFA"), QStringLiteral("1,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("_x"), QStringLiteral("1,00")),
        rental(QStringLiteral("01/08/2026"), QStringLiteral("Édith"), QStringLiteral("1,00")),
    });
    // sortByText orders the lines in place, and recordNumber(i) then gives the file position of
    // the i-th line.
    lines.sortByText();
    QList<int> order;
    for (int i = 0; i < lines.size(); ++i)
        order << lines.recordNumber(i);
    // 01/08 before 02/07; "alfa" and "ALFA" are equal and keep file order; '_'
    // lies between the capitals and the small letters, so it comes before "alfa"
    // once the capitals count as small; "É" comes after every A-Z letter.
    QCOMPARE(order, (QList<int>{5, 3, 4, 2, 6, 1}));
}

void TestArchiveLines::sort_agreesWithPlainTextOrder_onManyRecords()
{
    // A fixed seed makes the 2000 records the same on every run.
    QRandomGenerator random(42);
    const QStringList names = {QStringLiteral("Rossi"), QStringLiteral("rossi"), QStringLiteral("Bianchi"),
                               QStringLiteral("Nicolò"), QStringLiteral("NICOLÒ"), QStringLiteral("Zeta"),
                               QStringLiteral("d'Amico"), QStringLiteral("De Luca"), QStringLiteral("Œuvre"),
                               // Differing only in the piece's last character.
                               QString(34, QLatin1Char('m')) + QLatin1Char('b'),
                               QString(34, QLatin1Char('m')) + QLatin1Char('a')};
    // Items differing first in each of their first characters, their later
    // characters ordered the other way: wherever the sort's keys end and the rest
    // of the line begins, a character left out of both puts these out of order.
    const QStringList items = {QStringLiteral("Ab 1"),    QStringLiteral("Aa 9"),    QStringLiteral("Bab 1"),
                               QStringLiteral("Baa 9"),   QStringLiteral("Caab 1"),  QStringLiteral("Caaa 9"),
                               QStringLiteral("Daaab 1"), QStringLiteral("Daaaa 9"), QStringLiteral("Pedalò n. 3"),
                               QStringLiteral("pEDALÒ n. 3")};
    QList<TRecordScheda> records;
    for (int i = 0; i < 2000; ++i) {
        // Days, months, names with zero or one trailing "x", and start hours of one or two digits
        // are mixed, so many lines tie on their first pieces and differ only later.
        TRecordScheda r = rental(QStringLiteral("%1/%2/2026").arg(1 + random.bounded(3), 2, 10, QLatin1Char('0'))
                                     .arg(7 + random.bounded(2), 2, 10, QLatin1Char('0')),
                                 names.at(random.bounded(names.size())) + QString(random.bounded(2), QLatin1Char('x')),
                                 QStringLiteral("%1,%2").arg(random.bounded(30)).arg(random.bounded(10)),
                                 items.at(random.bounded(items.size())));
        r.OreInizio = QString::number(random.bounded(12));
        records << r;
    }
    RecordLines lines = linesOf(records);
    lines.sortByText();

    QList<int> expected;
    for (int i = 0; i < records.size(); ++i)
        expected << i;
    // The reference order lowers each record's line with lowerAscii, then stable-sorts the record
    // indices, so ties keep file order as sortByText must.
    QStringList lowered;
    for (const TRecordScheda &r : records)
        lowered << ArchiveLines::lowerAscii(ArchiveLines::RigaScheda(r));
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return lowered[a] < lowered[b]; });
    QList<int> got;
    for (int i = 0; i < lines.size(); ++i)
        got << lines.recordNumber(i) - 1;
    QCOMPARE(got, expected);
}

void TestArchiveLines::search_duplicateLines_keepEachRecordNumber()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    TRecordScheda first = rental(QStringLiteral("15/07/2026"), QStringLiteral("Rossi Mario"), QStringLiteral("20,00"));
    TRecordScheda second = first;
    // The second record differs only in Note and Tariffa, and neither appears on the line, so both
    // lines read the same. The middle record is turned away by the filter.
    second.Note = QStringLiteral("un'altra nota");
    second.Tariffa = QStringLiteral("9,00");
    ArchiveFixture::writeArchive(path, {first, rental(QStringLiteral("16/07/2026"), QStringLiteral("X"), QStringLiteral("1,00")), second});
    SearchFilters filters;
    filters[SearchField::Cliente] = QStringLiteral("rossi");
    const RecordLines lines = ArchiveScan::search(path, filters);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.text(0), lines.text(1));
    QCOMPARE(lines.recordNumber(0), 1);
    QCOMPARE(lines.recordNumber(1), 3);
}

void TestArchiveLines::search_missingArchive_createsEmptyFileAndListsNothing()
{
    TempProgramFolder folder;
    const RecordLines lines = ArchiveScan::search(folder.file(QStringLiteral("2031.nol")), SearchFilters());
    QVERIFY(lines.isEmpty());
    QVERIFY(folder.exists(QStringLiteral("2031.nol")));
    QCOMPARE(folder.read(QStringLiteral("2031.nol")).size(), 0);
}

void TestArchiveLines::search_partialTail_isNotListed_andFileUntouched()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    // One whole record followed by a 100-byte tail, shorter than a record.
    ArchiveFixture::writeArchive(path, {rental(QStringLiteral("15/07/2026"), QStringLiteral("Rossi"), QStringLiteral("2,00"))},
                                 QByteArray(100, 'x'));
    // The bytes are read before the search, so any change the search made to the file would show
    // in the comparison.
    const QByteArray before = folder.read(QStringLiteral("2026.nol"));
    const RecordLines lines = ArchiveScan::search(path, SearchFilters());
    QCOMPARE(lines.size(), 1);
    QCOMPARE(folder.read(QStringLiteral("2026.nol")), before);
}

void TestArchiveLines::search_unreachableFolder_throws()
{
    TempProgramFolder folder;
    // The archive's folder itself does not exist, so, unlike a missing file in an existing folder,
    // this ends in a FileError instead of an empty list.
    QVERIFY_THROWS_EXCEPTION(FileError, ArchiveScan::search(folder.file(QStringLiteral("missing/dir/2026.nol")), SearchFilters()));
}

// A share mounted read-only: search, summary, chart sums and export list read it
// all, and a year without a file reads as empty.
void TestArchiveLines::everyReader_worksOnAReadOnlyFolder()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("2026.nol"));
    ArchiveFixture::writeArchive(path, {rental(QStringLiteral("15/07/2026"), QStringLiteral("Rossi"), QStringLiteral("20,00")),
                                        rental(QStringLiteral("16/08/2026"), QStringLiteral("Verdi"), QStringLiteral("5,50"))});
    // The archive is written before the folder turns read-only.
    if (!folder.makeReadOnly())
        QSKIP("this machine allows no read-only folder");
    // The folder's entries are taken now and compared at the end: no reader may create a file, not
    // even for the year that has none.
    const QStringList before = folder.entries();

    QCOMPARE(ArchiveScan::search(path, SearchFilters()).size(), 2);
    // The annual total is 20,00 plus 5,50, shown as "€ 25,50".
    QCOMPARE(Summary::build(path, SummaryPeriod::annual(), 0, QStringLiteral("2026")).totalText(), QStringLiteral("\u20AC 25,50"));
    const MonthTakings takings = MonthTakings::fromArchive(path, QStringLiteral("2026"));
    // values is indexed from 0 by month, so July is 6 and August is 7. The August amount of 5,50
    // is expected there as 6.0.
    QCOMPARE(takings.values[6], 20.0);
    QCOMPARE(takings.values[7], 6.0);
    ExportGrid grid;
    grid.fill(path);
    // complete() must hold after filling from the read-only file, and again for the year with no
    // file.
    QVERIFY(grid.complete());
    QCOMPARE(grid.rowCount(), 2);

    const QString missing = folder.file(QStringLiteral("2025.nol"));
    QVERIFY(ArchiveScan::search(missing, SearchFilters()).isEmpty());
    QCOMPARE(MonthTakings::fromArchive(missing, QStringLiteral("2025")).values[6], 0.0);
    grid.fill(missing);
    QVERIFY(grid.complete());
    QCOMPARE(folder.entries(), before);
}

void TestArchiveLines::findInList_walk()
{
    const RecordLines lines = linesOf({
        rental(QStringLiteral("01/07/2026"), QStringLiteral("Rossi Anna"), QStringLiteral("1,00")),
        rental(QStringLiteral("02/07/2026"), QStringLiteral("Bianchi"), QStringLiteral("2,00")),
        rental(QStringLiteral("03/07/2026"), QStringLiteral("ROSSI Carlo"), QStringLiteral("3,00")),
    });
    QString lastKey;
    int selected = -1;
    // lastKey remembers the key, so a later call with the same key continues after the current
    // selection instead of starting from the top.
    selected = findInList(lines, selected, QStringLiteral("rossi"), lastKey);
    QCOMPARE(selected, 0);
    QCOMPARE(lastKey, QStringLiteral("rossi"));
    selected = findInList(lines, selected, QStringLiteral("Rossi"), lastKey); // same key lower-cased
    QCOMPARE(selected, 2);
    selected = findInList(lines, selected, QStringLiteral("rossi"), lastKey); // wraps round
    QCOMPARE(selected, 0);
    selected = findInList(lines, 2, QStringLiteral("bianchi"), lastKey);      // new key: from the top
    QCOMPARE(selected, 1);
    selected = findInList(lines, 1, QStringLiteral("nobody"), lastKey);       // no match: stays
    QCOMPARE(selected, 1);
    QCOMPARE(lastKey, QStringLiteral("nobody"));
    QCOMPARE(findInList(lines, -1, QString(), lastKey), 0);                   // empty key: first line, no move
    QCOMPARE(findInList(lines, 2, QString(), lastKey), 2);
    QCOMPARE(findInList(lines, -1, QStringLiteral("nobody"), lastKey), 0);
}

void TestArchiveLines::findInList_keyOnlyInSelectedLine_keepsIt()
{
    const RecordLines lines = linesOf({
        rental(QStringLiteral("01/07/2026"), QStringLiteral("Anna"), QStringLiteral("1,00")),
        rental(QStringLiteral("02/07/2026"), QStringLiteral("Bianchi"), QStringLiteral("2,00")),
    });
    QString lastKey;
    int selected = findInList(lines, -1, QStringLiteral("bianchi"), lastKey);
    QCOMPARE(selected, 1);
    QCOMPARE(findInList(lines, selected, QStringLiteral("bianchi"), lastKey), 1);
}

void TestArchiveLines::findInList_trailingBlank_missesAmountAtLineEnd()
{
    const RecordLines lines = linesOf({
        rental(QStringLiteral("01/07/2026"), QStringLiteral("Anna"), QStringLiteral("1,00")),
        rental(QStringLiteral("02/07/2026"), QStringLiteral("Bianchi"), QStringLiteral("23,75")),
    });
    QString lastKey;
    // The amount ends the line with no blank after it, so "23,75 " matches nothing and the
    // selection stays at 0.
    QCOMPARE(findInList(lines, 0, QStringLiteral("23,75 "), lastKey), 0);
    QCOMPARE(findInList(lines, 0, QStringLiteral("23,75"), lastKey), 1);
    QCOMPARE(findInList(lines, 0, QStringLiteral("\u20AC 23"), lastKey), 1); // the euro sign is part of the line
}

void TestArchiveLines::findInList_characterNoArchiveHolds_findsNothing()
{
    // The second customer was typed with a character the archive cannot hold and
    // is stored with '?' in its place.
    const RecordLines lines = linesOf({
        rental(QStringLiteral("01/07/2026"), QStringLiteral("Anna"), QStringLiteral("1,00")),
        rental(QStringLiteral("02/07/2026"), QStringLiteral("\u0141ukasz"), QStringLiteral("2,00")),
    });
    QString lastKey;
    QCOMPARE(findInList(lines, 0, QStringLiteral("\u0141ukasz"), lastKey), 0);
    QCOMPARE(findInList(lines, 0, QStringLiteral("?ukasz"), lastKey), 1);
}

// These tests show no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestArchiveLines)
#include "tst_archivelines.moc"
