/*
 * Builds reproducible benchmark inputs from fixed seeds: Bagnolux.ini texts (kept, large or
 * damaged) and year archives of encoded TRecordScheda records. Archives go through writeRecords
 * into one temporary folder shared by the whole run, and archiveOfSize and seasonArchive name each
 * file after its parameters and write it only when it is not there yet, so benchmarks asking for
 * the same size reuse one file.
 */
#include "bench/benchdata.h"

#include "core/inifile.h"
#include "core/rentalkind.h"
#include "core/rentalsection.h"

#include "core/textrules.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

namespace BenchData {

namespace {

QTemporaryDir &folder()
{
    // Made on the first call and kept for the run, so every file() path lands in the same folder.
    static QTemporaryDir dir;
    return dir;
}

// `count` records from `next` written to `path` (replacing it) in blocks of about
// a megabyte, so a million records never sit in memory at once.
void writeRecords(const QString &path, int count, const std::function<TRecordScheda(int)> &next)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        chunk += next(i).encode();
        // Flushes at one mebibyte; the remainder, possibly empty, is written after the loop, so
        // every record reaches the file.
        if (chunk.size() >= (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

} // namespace

QByteArray rentalFile(int sections)
{
    // A fixed seed gives the same sections and the same rented third on every run.
    QRandomGenerator random(1995);
    IniFile ini;
    const QList<RentalKind> &kinds = RentalKind::all();
    int written = 0;
    // Each round writes the next number of every kind in turn: round 0 takes each kind's
    // firstNumber, round 1 the one after, so kinds interleave rather than filling one after
    // another.
    for (int round = 0; written < sections; ++round) {
        for (const RentalKind &kind : kinds) {
            const int n = kind.firstNumber + round;
            // A kind whose numbers are used up is skipped while the others continue.
            if (n > kind.lastNumber || written >= sections)
                continue;
            RentalSection values = RentalSection::freeValues();
            // One draw in three (bounded(3) == 0) makes the item rented; the rest stay at
            // freeValues().
            if (random.bounded(3) == 0) {
                values.Cliente = QStringLiteral("Cliente %1").arg(random.bounded(10000));
                // Start hour 8 to 11, padded to two digits: 9 gives "09".
                values.OreInizio = QStringLiteral("%1").arg(8 + random.bounded(4), 2, 10, QLatin1Char('0'));
                values.Tariffa = QStringLiteral("8,50");
                values.Note = QStringLiteral("Lettino aggiuntivo e ombrellone in prima fila");
                values.Stato = RentalSection::Occupied;
            }
            values.writeTo(ini, kind.sectionName(n));
            ++written;
        }
    }
    return ini.toBytes();
}

QByteArray largeRentalFile(int sections)
{
    // The first 350 sections come from rentalFile. Only the part beyond is appended as raw text,
    // bypassing IniFile, e.g. 500 gives 150 extra sections numbered 1000 to 1149; 350 or fewer
    // appends nothing.
    QByteArray bytes = rentalFile(qMin(sections, 350));
    const QByteArray keys = "Cliente=Cliente\nOre Inizio=09\nMinuti Inizio=00\nOre Fine=00\nMinuti Fine=00\n"
                            "Totale Ore=0\nTariffa Oraria=8,50\nCosti Accessori=0,00\nTotale Dovuto=0,00\n"
                            "Note= \nStato=LIBERO\n\n";
    for (int n = 0; n < sections - 350; ++n)
        bytes += "[Noleggio Ombrellone " + QByteArray::number(1000 + n) + "]\n" + keys;
    return bytes;
}

QByteArray damagedFile(int megabytes)
{
    QRandomGenerator random(7);
    QByteArray bytes;
    bytes.reserve(qsizetype(megabytes) << 20);
    // Stops once the size reaches the target, so the result can overshoot by up to one line.
    for (int line = 0; bytes.size() < (qsizetype(megabytes) << 20); ++line) {
        // Lines cycle by line % 3: 0 is a header in base 36, 1 a key with "=" and junk bytes, 2
        // the same junk without "=".
        if (line % 3 == 0)
            bytes += "[" + QByteArray::number(random.generate(), 36) + "]\n";
        else
            bytes += QByteArray::number(random.generate64(), 36) + (line % 3 == 1 ? "=" : "") + "\x01\xff\n";
    }
    return bytes;
}

TRecordScheda record(int index)
{
    // Kind and number cycle by index, so the same index always gives the same record.
    const RentalKind &kind = RentalKind::all().at(index % RentalKind::all().size());
    TRecordScheda r;
    r.Bene = kind.archiveItem(kind.firstNumber + index % 50);
    // Day 1 + index % 28 and month 1 + index % 12: index 13 gives "14/02/2026".
    r.Data = QStringLiteral("%1/%2/2026").arg(1 + index % 28, 2, 10, QLatin1Char('0')).arg(1 + index % 12, 2, 10, QLatin1Char('0'));
    r.Cliente = QStringLiteral("Cliente %1").arg(index);
    r.OreInizio = QStringLiteral("09");
    r.MinInizio = QStringLiteral("00");
    r.OreFine = QStringLiteral("11");
    r.MinFine = QStringLiteral("30");
    r.TotOre = QStringLiteral("2,5");
    r.Tariffa = QStringLiteral("8,50");
    r.Accessori = QStringLiteral("2,50");
    // Agrees with the other fields: 2.5 hours at 8,50 is 21,25, plus 2,50 extras.
    r.Totale = QStringLiteral("23,75");
    r.Note = QStringLiteral("Nessuna nota");
    return r;
}

void writeArchive(const QString &path, int count)
{
    writeRecords(path, count, &record);
}

QString file(const QString &name)
{
    return folder().filePath(name);
}

QString folderPath()
{
    return folder().path();
}

QString archiveOfSize(int count)
{
    const QString path = file(QStringLiteral("%1.nol").arg(count));
    // Skips writing when the file exists, which within one run means an earlier call already wrote
    // it.
    if (!QFile::exists(path))
        writeArchive(path, count);
    return path;
}

QString seasonArchive(int count, int year)
{
    const QString path = file(QStringLiteral("season-%1-%2.nol").arg(year).arg(count));
    if (!QFile::exists(path))
        writeSeasonArchive(path, count, year);
    return path;
}

void writeSeasonArchive(const QString &path, int count, int year)
{
    static const QStringList first = {
        QStringLiteral("Mario"), QStringLiteral("Giuseppe"), QStringLiteral("Anna"), QStringLiteral("Francesca"),
        QStringLiteral("Luca"), QStringLiteral("Giulia"), QStringLiteral("Marco"), QStringLiteral("Sara"),
        QStringLiteral("Alessandro"), QStringLiteral("Chiara"), QStringLiteral("Nicolò"), QStringLiteral("Martina"),
        QStringLiteral("Davide"), QStringLiteral("Elena"), QStringLiteral("Federico"), QStringLiteral("Valentina")};
    static const QStringList last = {
        QStringLiteral("Rossi"), QStringLiteral("Russo"), QStringLiteral("Ferrari"), QStringLiteral("Esposito"),
        QStringLiteral("Bianchi"), QStringLiteral("Romano"), QStringLiteral("Colombo"), QStringLiteral("Ricci"),
        QStringLiteral("Marino"), QStringLiteral("Greco"), QStringLiteral("Bruno"), QStringLiteral("Gallo"),
        QStringLiteral("Conti"), QStringLiteral("De Luca"), QStringLiteral("Mancini"), QStringLiteral("Costa"),
        QStringLiteral("Giordano"), QStringLiteral("Rizzo"), QStringLiteral("Lombardi"), QStringLiteral("Moretti")};
    static const QStringList notes = {
        QString(), QString(), QStringLiteral("Lettino aggiuntivo"), QStringLiteral("Sdraio in più"),
        QStringLiteral("Prima fila, pagato in contanti"), QStringLiteral("Cliente abituale"),
        QStringLiteral("Giubbotto di salvataggio incluso"), QStringLiteral("Pagato con carta")};
    static const QStringList rates = {QStringLiteral("4,50"), QStringLiteral("5,00"), QStringLiteral("8,50"),
                                      QStringLiteral("12,00"), QStringLiteral("35,00")};
    static const QStringList extras = {QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("2,50"),
                                       QStringLiteral("5,00")};
    // The lambda ignores the index; every field comes from this generator in a fixed order of
    // draws, so a given count and year always yield the same file.
    QRandomGenerator random(2026);
    const QList<RentalKind> &kinds = RentalKind::all();
    const QDate newYear(year, 1, 1);
    writeRecords(path, count, [&](int) {
        const RentalKind &kind = kinds.at(random.bounded(kinds.size()));
        TRecordScheda r;
        // Any number from firstNumber to lastNumber inclusive.
        r.Bene = kind.archiveItem(kind.firstNumber + random.bounded(kind.lastNumber - kind.firstNumber + 1));
        // Nine rentals in ten fall between June and September.
        const int day = random.bounded(10) < 9 ? 151 + random.bounded(122) : random.bounded(365);
        // From new year, days 151 to 272 run from 1 June to 30 September in a non-leap year; the
        // other draws take 0 to 364.
        r.Data = newYear.addDays(day).toString(QStringLiteral("dd/MM/yyyy"));
        r.Cliente = last.at(random.bounded(last.size())) + QLatin1Char(' ') + first.at(random.bounded(first.size()));
        // Starts from 08:00 to 16:59; lengths run from 30 to 389 minutes.
        const int start = 8 * 60 + random.bounded(9 * 60);
        const int minutes = 30 + random.bounded(6 * 60);
        const int end = qMin(start + minutes, 23 * 60 + 59);
        r.OreInizio = QStringLiteral("%1").arg(start / 60, 2, 10, QLatin1Char('0'));
        r.MinInizio = QStringLiteral("%1").arg(start % 60, 2, 10, QLatin1Char('0'));
        r.OreFine = QStringLiteral("%1").arg(end / 60, 2, 10, QLatin1Char('0'));
        r.MinFine = QStringLiteral("%1").arg(end % 60, 2, 10, QLatin1Char('0'));
        // Hours come from the minutes: 09:10 to 10:45 is 95 minutes, 95/60 ≈ 1.583, then passed to
        // Rounder with two places.
        const double hours = TextRules::Rounder((end - start) / 60.0, 2);
        r.TotOre = TextRules::writeDecimal(hours);
        r.Tariffa = rates.at(random.bounded(rates.size()));
        r.Accessori = extras.at(random.bounded(extras.size()));
        // Total is hours times the rate plus the extras, parsed back from the decimal-comma texts
        // just chosen.
        const double amount = hours * TextRules::readDecimal(r.Tariffa) + TextRules::readDecimal(r.Accessori);
        r.Totale = TextRules::FixMoneyText(TextRules::writeDecimal(TextRules::Rounder(amount, 2)), 2);
        // Two of the eight notes are empty, so about one record in four has none.
        r.Note = notes.at(random.bounded(notes.size()));
        return r;
    });
}

} // namespace BenchData
