/*
 * Tests IniFile: parsing raw bytes with fromBytes, reading with readString, editing with
 * writeString, and rewriting with toBytes, then the locked read-modify-write done by update on
 * real files in a temporary folder. The rewrites show that every section is followed by one empty
 * line and every line ends in a bare LF. A UTF-8 byte-order mark leads the output unless the input
 * started with a UTF-16 mark, whose encoding is then kept. The update tests check that each call
 * reloads the file from disk, so sections written by earlier calls survive. They also check that a
 * change that throws leaves the file's bytes as they were.
 */
#include "core/fileerror.h"
#include "core/inifile.h"
#include "tests/support/tempprogramfolder.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

namespace {
// Gives an empty array when the fixture cannot be opened, so a missing fixture shows up as a
// failed comparison instead of an exception.
QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(BAGNOLUX_FIXTURES "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void noBomCrlf_readsAndRewritesAsUtf8WithBomAndLf();
    void oddLines_data();
    void oddLines();
    void utf16BigEndian_keepsItsEncoding();
    void blankValue_readsBackEmpty();
    void write_replacesInPlaceAndAppendsAtSectionEnd();
    void write_dropsControlCharacters();
    void utf16File_keepsItsEncoding();
    void newFileWithNothingWritten_holdsOnlyTheMark();
    void update_missingFolder_throwsAndLeavesNothing();
    void update_keepsOtherSectionsWrittenMeanwhile();
    void update_failingChange_leavesFileWhole();
};

// The fixture has no byte-order mark and uses CRLF line ends. A key missing from a present section
// and a section missing altogether both read back as a null QString.
void TestIniFile::noBomCrlf_readsAndRewritesAsUtf8WithBomAndLf()
{
    const IniFile ini = IniFile::fromBytes(fixture("ini-no-bom-crlf.ini"));
    QCOMPARE(ini.readString("Noleggio Ombrellone 7", "Cliente"), QStringLiteral("Rossi Mario"));
    QCOMPARE(ini.readString("Noleggio Ombrellone 7", "Stato"), QStringLiteral("OCCUPATO"));
    QCOMPARE(ini.readString("Noleggio Canoa 2", "Stato"), QStringLiteral("LIBERO"));
    QCOMPARE(ini.readString("Noleggio Canoa 2", "Assente"), QString());
    QCOMPARE(ini.readString("Assente", "Stato"), QString());
    QCOMPARE(ini.toBytes(), fixture("ini-no-bom-crlf.expected"));
}

// The rows show which lines are kept exactly as written. Comments, lines without '=', lines
// starting with '=', unclosed brackets and lines before the first section are all kept byte for
// byte. Keys, values and section names are trimmed of blanks and tabs on rewrite.
void TestIniFile::oddLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("rewritten"); // without the byte-order mark

    QTest::newRow("key with empty value") << QByteArray("[A]\nCliente=\n") << "A" << "Cliente" << ""
                                          << QByteArray("[A]\nCliente=\n\n");
    QTest::newRow("blanks around key and value") << QByteArray("[A]\n  Stato  =  OCCUPATO  \n") << "A" << "Stato"
                                                 << "OCCUPATO" << QByteArray("[A]\nStato=OCCUPATO\n\n");
    QTest::newRow("value holding =") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << "a=b" << QByteArray("[A]\nk=a=b\n\n");
    QTest::newRow("= at start stays a plain line") << QByteArray("[A]\n=x\nk=1\n") << "A" << "k" << "1"
                                                   << QByteArray("[A]\n=x\nk=1\n\n");
    // The plain line is not a key, so reading "solo testo" as a key gives an empty value, yet the
    // line is still written back.
    QTest::newRow("line without = stays") << QByteArray("[A]\nsolo testo\nk=1\n") << "A" << "solo testo" << ""
                                          << QByteArray("[A]\nsolo testo\nk=1\n\n");
    // With a duplicate key, the first one is read, and both lines are still written back.
    QTest::newRow("duplicate key: the first counts") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << "1"
                                                     << QByteArray("[A]\nk=1\nk=2\n\n");
    // The second [A] is merged into the first, and its keys are moved to the end of the first [A],
    // so z=3 is written before [B].
    QTest::newRow("duplicate section joins the first") << QByteArray("[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n") << "A" << "z"
                                                       << "3" << QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n\n");
    QTest::newRow("blank section name") << QByteArray("[ ]\nk=1\n") << "" << "k" << "1" << QByteArray("[]\nk=1\n\n");
    QTest::newRow("section name trimmed") << QByteArray("  [  Noleggio Canoa 1 ]\t\nStato=LIBERO\n") << "Noleggio Canoa 1"
                                          << "Stato" << "LIBERO" << QByteArray("[Noleggio Canoa 1]\nStato=LIBERO\n\n");
    QTest::newRow("comment inside a section is kept") << QByteArray("[A]\n; nota\nk=1\n") << "A" << "k" << "1"
                                                      << QByteArray("[A]\n; nota\nk=1\n\n");
    QTest::newRow("indented comment kept as it was") << QByteArray("[A]\n  ; nota\t\nk=1\n") << "A" << "k" << "1"
                                                     << QByteArray("[A]\n  ; nota\t\nk=1\n\n");
    QTest::newRow("lines before the first section kept") << QByteArray("k=0\nvia\n[A]\nk=1\n") << "A" << "k" << "1"
                                                         << QByteArray("k=0\nvia\n[A]\nk=1\n\n");
    QTest::newRow("damaged first header keeps its lines")
        << QByteArray("[Noleggio Ombrellone 7\nCliente=Rossi\n[B]\nk=1\n") << "B" << "k" << "1"
        << QByteArray("[Noleggio Ombrellone 7\nCliente=Rossi\n[B]\nk=1\n\n");
    QTest::newRow("plain line kept with its blanks") << QByteArray("[A]\n  solo testo  \n") << "A" << "k" << ""
                                                     << QByteArray("[A]\n  solo testo  \n\n");
    QTest::newRow("unclosed bracket is a plain line") << QByteArray("[A]\n[B\nk=1\n") << "A" << "k" << "1"
                                                      << QByteArray("[A]\n[B\nk=1\n\n");
    // Each lone CR ends a line just as LF would: "[A]\rk=1\r[B]\rk=2\r" gives two sections and is
    // rewritten with LF.
    QTest::newRow("lone carriage returns end lines") << QByteArray("[A]\rk=1\r[B]\rk=2\r") << "B" << "k" << "2"
                                                     << QByteArray("[A]\nk=1\n\n[B]\nk=2\n\n");
    QTest::newRow("tab around value") << QByteArray("[A]\nk=\t7\t\n") << "A" << "k" << "7" << QByteArray("[A]\nk=7\n\n");
    // Both an empty input and a mark-only input rewrite to nothing but the mark, which oddLines
    // prepends.
    QTest::newRow("empty file") << QByteArray() << "A" << "k" << "" << QByteArray();
    QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << "A" << "k" << "" << QByteArray();
}

void TestIniFile::oddLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, rewritten);
    const IniFile ini = IniFile::fromBytes(file);
    // QTEST compares against the "value" column directly, so that column is never fetched.
    QTEST(ini.readString(section, key), "value");
    QCOMPARE(ini.toBytes(), QByteArray("\xEF\xBB\xBF") + rewritten);
}

void TestIniFile::utf16BigEndian_keepsItsEncoding()
{
    QStringEncoder toUtf16(QStringConverter::Utf16BE);
    // A big-endian UTF-16 mark (FE FF) is followed by the encoded text with CRLF ends.
    const QByteArray bytes = QByteArray("\xFE\xFF") + QByteArray(toUtf16(QStringLiteral("[Noleggio Pedalo 3]\r\nCliente=Pedalò\r\n")));
    IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.readString("Noleggio Pedalo 3", "Cliente"), QStringLiteral("Pedalò"));
    // The new key lands after Cliente, at the end of its section, and the output stays in UTF-16
    // BE with LF ends.
    ini.writeString("Noleggio Pedalo 3", "Stato", "LIBERO");
    QCOMPARE(ini.toBytes(), QByteArray("\xFE\xFF")
                 + QByteArray(toUtf16(QStringLiteral("[Noleggio Pedalo 3]\nCliente=Pedalò\nStato=LIBERO\n\n"))));
}

void TestIniFile::blankValue_readsBackEmpty()
{
    IniFile ini;
    ini.writeString("Noleggio Ombrellone 1", "Cliente", " ");
    // A value made only of a blank is written as it was given.
    QCOMPARE(ini.toBytes(), QByteArray("\xEF\xBB\xBF[Noleggio Ombrellone 1]\nCliente= \n\n"));
    // On reading, that blank value is trimmed to empty.
    QCOMPARE(IniFile::fromBytes(ini.toBytes()).readString("Noleggio Ombrellone 1", "Cliente"), QString());
}

void TestIniFile::write_replacesInPlaceAndAppendsAtSectionEnd()
{
    IniFile ini = IniFile::fromBytes("[A]\nx=1\ny=2\n[B]\nz=3\n");
    // Replacing x keeps its position. A new key w goes after the section's last key. A new section
    // C is added after every existing one.
    ini.writeString("A", "x", "10");
    ini.writeString("A", "w", "4");
    ini.writeString("C", "v", "5");
    QCOMPARE(ini.toBytes(), QByteArray("\xEF\xBB\xBF[A]\nx=10\ny=2\nw=4\n\n[B]\nz=3\n\n[C]\nv=5\n\n"));
    // Section names are listed in the order in which they first appear.
    QCOMPARE(ini.sectionNames(), QStringList({"A", "B", "C"}));
}

void TestIniFile::write_dropsControlCharacters()
{
    IniFile ini;
    // The CR and LF characters are dropped from the value, so "[Sezione falsa]" and
    // "Stato=OCCUPATO" stay inside Note instead of starting a section or a key.
    ini.writeString("Noleggio Canoa 1", "Note", "riga uno\r\n[Sezione falsa]\nStato=OCCUPATO");
    const IniFile back = IniFile::fromBytes(ini.toBytes());
    QCOMPARE(back.sectionNames(), QStringList({"Noleggio Canoa 1"}));
    QCOMPARE(back.readString("Noleggio Canoa 1", "Note"), QStringLiteral("riga uno[Sezione falsa]Stato=OCCUPATO"));
    QCOMPARE(back.readString("Noleggio Canoa 1", "Stato"), QString());
}

void TestIniFile::utf16File_keepsItsEncoding()
{
    QStringEncoder toUtf16(QStringConverter::Utf16LE);
    const QByteArray bytes = QByteArray("\xFF\xFE") + QByteArray(toUtf16(QStringLiteral("[Accesso]\r\nValore=Pedalò\r\n")));
    IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.readString("Accesso", "Valore"), QStringLiteral("Pedalò"));
    QCOMPARE(ini.toBytes(), QByteArray("\xFF\xFE") + QByteArray(toUtf16(QStringLiteral("[Accesso]\nValore=Pedalò\n\n"))));
}

void TestIniFile::newFileWithNothingWritten_holdsOnlyTheMark()
{
    TempProgramFolder folder;
    // A file that does not exist is created even though the change writes nothing.
    IniFile::update(folder.file("Bagnolux.ini"), [](IniFile &) {});
    QCOMPARE(folder.read("Bagnolux.ini"), QByteArray("\xEF\xBB\xBF"));
}

void TestIniFile::update_missingFolder_throwsAndLeavesNothing()
{
    // A path whose folder does not exist makes update throw FileError.
    QVERIFY_THROWS_EXCEPTION(FileError, IniFile::update("/nonexistent-folder-for-bagnolux/Bagnolux.ini",
                                                        [](IniFile &ini) { ini.writeString("A", "b", "c"); }));
}

void TestIniFile::update_keepsOtherSectionsWrittenMeanwhile()
{
    TempProgramFolder folder;
    const QString path = folder.file("Bagnolux.ini");
    // The second update loads what the first one saved, so both sections end up in the file.
    IniFile::update(path, [](IniFile &ini) { ini.writeString("Noleggio Ombrellone 1", "Stato", "OCCUPATO"); });
    IniFile::update(path, [](IniFile &ini) { ini.writeString("Noleggio Ombrellone 2", "Stato", "OCCUPATO"); });
    const IniFile ini = IniFile::load(path);
    QCOMPARE(ini.readString("Noleggio Ombrellone 1", "Stato"), QStringLiteral("OCCUPATO"));
    QCOMPARE(ini.readString("Noleggio Ombrellone 2", "Stato"), QStringLiteral("OCCUPATO"));
    // No lock file is left behind once update returns.
    QVERIFY(!folder.exists("Bagnolux.ini.lock"));
}

void TestIniFile::update_failingChange_leavesFileWhole()
{
    TempProgramFolder folder;
    const QByteArray original("\xEF\xBB\xBF[A]\nx=1\n\n");
    folder.write("Bagnolux.ini", original);
    // The change's own exception escapes update unchanged, not wrapped in a FileError, and the
    // edit it had already made is never saved.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, IniFile::update(folder.file("Bagnolux.ini"), [](IniFile &ini) {
        ini.writeString("A", "x", "2");
        throw std::runtime_error("interrotto");
    }));
    QCOMPARE(folder.read("Bagnolux.ini"), original);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
