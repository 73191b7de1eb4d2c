/*
 * Tests the password store and the hex cipher it still reads. TCrypt::Encripta and Desencripta are
 * checked on their own. The store tests first write unins000.dll into a TempProgramFolder, with an
 * [Accesso] Valore holding either the old hex form or an argon2id hash string, and then call
 * PasswordStore::verify or change on it. verify answers Match, NoMatch or Unreadable, and throws
 * FileError when the file is absent; change throws ProgramError for an empty password and leaves
 * the file as it was.
 */
#include "core/fileerror.h"
#include "core/programerror.h"
#include "core/passwordstore.h"
#include "core/tcrypt.h"
#include "core/inifile.h"
#include "core/textrules.h"
#include "tests/support/tempprogramfolder.h"

#include <QFile>
#include <QTest>

#include <sodium.h>

// QTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestPasswordStore : public QObject
{
    Q_OBJECT
private slots:
    void encripta_roundTrip_data();
    void encripta_roundTrip();
    void encripta_writesUpperHex_andDesencriptaAcceptsLower();
    void desencripta_badPair_throws();
    void desencripta_oddLength_dropsLastCharacter();
    void shippedStore_acceptsFirstAccessPassword();
    void oldEncipheredValue_isStillAccepted();
    void change_storesSaltedHash_keepsOtherContent();
    void change_emptyPassword_refusedAndStoreKept_data();
    void change_emptyPassword_refusedAndStoreKept();
    void missingStore_saysSoAndAcceptsNothing();
    void damagedOldValue_isUnreadable();
    void storedValue_data();
    void storedValue();
    void canStore_refusesCharactersBeyondOneByte();
};

// Rows cover the empty string, non-ASCII letters and a text past 255 characters, so a length limit
// of one byte would show.
void TestPasswordStore::encripta_roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("first access") << QStringLiteral("VENTODIPONENTE");
    QTest::newRow("accented") << QStringLiteral("PEDALÒ È");
    QTest::newRow("longer than 255") << QString(300, QLatin1Char('Z'));
}

void TestPasswordStore::encripta_roundTrip()
{
    QFETCH(QString, text);
    const QString hex = TCrypt::Encripta(text);
    // Two hex digits per character, accented ones included: the 300-character row gives 600
    // digits, so each character becomes one byte.
    QCOMPARE(hex.size(), text.size() * 2);
    QCOMPARE(TCrypt::Desencripta(hex), text);
    // A second call gives the same digits: the cipher is deterministic, unlike PasswordStore::hash
    // further down.
    QCOMPARE(TCrypt::Encripta(text), hex);
}

void TestPasswordStore::encripta_writesUpperHex_andDesencriptaAcceptsLower()
{
    const QString hex = TCrypt::Encripta(QStringLiteral("SOLE"));
    // Output uses only 0-9 and A-F.
    for (const QChar c : hex)
        QVERIFY((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    // Reading also accepts lower-case hex digits.
    QCOMPARE(TCrypt::Desencripta(hex.toLower()), QStringLiteral("SOLE"));
    // The cipher takes the text as given: "sole" and "SOLE" encode differently, so any case
    // folding is left to verify.
    QVERIFY(TCrypt::Encripta("sole") != hex);
}

void TestPasswordStore::desencripta_badPair_throws()
{
    // "ZZ" is no hex pair, so decoding throws ConversionError instead of returning partial text.
    QVERIFY_THROWS_EXCEPTION(ConversionError, TCrypt::Desencripta("5EZZ"));
}

void TestPasswordStore::desencripta_oddLength_dropsLastCharacter()
{
    const QString hex = TCrypt::Encripta(QStringLiteral("MARE"));
    // A trailing odd digit is ignored: eight digits plus '7' decode to the same four characters.
    QCOMPARE(TCrypt::Desencripta(hex + QLatin1Char('7')), QStringLiteral("MARE"));
}

void TestPasswordStore::shippedStore_acceptsFirstAccessPassword()
{
    TempProgramFolder folder;
    QFile shipped(QStringLiteral(BAGNOLUX_SHIPPED_STORE));
    // The shipped store file is copied into the temporary folder under the name verify reads.
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    folder.write("unins000.dll", shipped.readAll());
    QCOMPARE(PasswordStore::verify("ventodiponente"), PasswordStore::Check::Match);
    // verify trims blanks and ignores letter case before comparing, so the padded mixed-case entry
    // matches too.
    QCOMPARE(PasswordStore::verify("  VentoDiPonente "), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify("ventodilevante"), PasswordStore::Check::NoMatch);
}

void TestPasswordStore::oldEncipheredValue_isStillAccepted()
{
    TempProgramFolder folder;
    // Old form: the hex of the upper-case text, with CRLF line ends; verify still matches it in
    // lower case.
    folder.write("unins000.dll", "[Accesso]\r\nValore=" + TCrypt::Encripta("MAESTRALE").toLatin1() + "\r\n");
    QCOMPARE(PasswordStore::verify("maestrale"), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify("scirocco"), PasswordStore::Check::NoMatch);
}

void TestPasswordStore::change_storesSaltedHash_keepsOtherContent()
{
    TempProgramFolder folder;
    folder.write("unins000.dll", "[Accesso]\nValore=" + TCrypt::Encripta("MAESTRALE").toLatin1() + "\n[Altro]\nchiave=valore\n");
    // change replaces only Valore: the [Altro] section survives, and the new value is an argon2id
    // string that does not hold the password in upper case.
    PasswordStore::change("libeccio");
    const IniFile ini = IniFile::load(PasswordStore::path());
    const QString stored = ini.readString("Accesso", "Valore");
    QVERIFY(stored.startsWith("$argon2id$"));
    QVERIFY(!stored.contains("LIBECCIO"));
    QCOMPARE(ini.readString("Altro", "chiave"), QStringLiteral("valore"));
    QCOMPARE(PasswordStore::verify("LIBECCIO"), PasswordStore::Check::Match);
    // After the change the old password no longer matches.
    QCOMPARE(PasswordStore::verify("maestrale"), PasswordStore::Check::NoMatch);
    // salted: the same password hashes differently each time
    QVERIFY(PasswordStore::hash("libeccio") != PasswordStore::hash("libeccio"));
}

void TestPasswordStore::change_emptyPassword_refusedAndStoreKept_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
    // Blanks, a tab and line ends count as empty, so the password is trimmed before the emptiness
    // check.
    QTest::newRow("blanks and control characters") << QStringLiteral(" \t \r\n ");
}

void TestPasswordStore::change_emptyPassword_refusedAndStoreKept()
{
    QFETCH(QString, password);
    TempProgramFolder folder;
    const QByteArray store = "[Accesso]\nValore=" + TCrypt::Encripta("MAESTRALE").toLatin1() + "\n";
    folder.write("unins000.dll", store);
    try {
        PasswordStore::change(password);
        // Reached only if change returned normally; the catch below requires a message that
        // contains "vuota".
        QFAIL("an empty password was stored");
    } catch (const ProgramError &e) {
        QVERIFY(e.message().contains("vuota"));
    }
    // The file must be byte for byte as written, and the old password must still match.
    QCOMPARE(folder.read("unins000.dll"), store);
    QCOMPARE(PasswordStore::verify("maestrale"), PasswordStore::Check::Match);
}

void TestPasswordStore::missingStore_saysSoAndAcceptsNothing()
{
    TempProgramFolder folder;
    try {
        // With no store file, verify throws instead of returning NoMatch, so a missing file never
        // reads as a wrong password.
        PasswordStore::verify("ventodiponente");
        QFAIL("a missing store was read as one");
    } catch (const FileError &e) {
        // The message names the file and the folder it was looked for in; QVERIFY2 prints the
        // message if it fails.
        QVERIFY2(e.message().contains("\"unins000.dll\" non si trova nella cartella del programma"), qPrintable(e.message()));
        QVERIFY(e.message().contains(folder.path()));
    }
    // Checking must not create the file.
    QVERIFY(!folder.exists("unins000.dll"));
}

void TestPasswordStore::damagedOldValue_isUnreadable()
{
    TempProgramFolder folder;
    folder.write("unins000.dll", "[Accesso]\nValore=5E2G\n");
    // "5E2G" holds the non-hex pair "2G", so the old form cannot be decoded: verify answers
    // Unreadable instead of throwing.
    QCOMPARE(PasswordStore::verify("x"), PasswordStore::Check::Unreadable);
}

void TestPasswordStore::storedValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("check");
    using C = PasswordStore::Check;
    const QByteArray scirocco = TCrypt::Encripta("SCIROCCO").toLatin1();
    // Each row writes value as Valore and expects check when typed is entered; the rows before the
    // hashes cover the old hex form.
    QTest::newRow("old form") << scirocco << "scirocco" << int(C::Match);
    QTest::newRow("old form, lower-case hex") << scirocco.toLower() << "Scirocco" << int(C::Match);
    QTest::newRow("old form, deciphered text trimmed") << TCrypt::Encripta(" SCIROCCO\t").toLatin1() << "scirocco"
                                                       << int(C::Match);
    // Case folding leaves ò alone: PEDALÒ stored against pedalò typed is NoMatch.
    QTest::newRow("old form, accented letter keeps its case") << TCrypt::Encripta("PEDALÒ").toLatin1() << "pedalò"
                                                              << int(C::NoMatch);
    QTest::newRow("old form, odd length") << scirocco + "F" << "scirocco" << int(C::Match);
    QTest::newRow("old form, not hex") << QByteArray("5E2G") << "x" << int(C::Unreadable);
    // An empty Valore gives NoMatch, not Unreadable.
    QTest::newRow("empty value") << QByteArray() << "x" << int(C::NoMatch);
    // The argon2id prefix followed by nothing valid gives Unreadable.
    QTest::newRow("damaged hash") << QByteArray("$argon2id$rotto") << "x" << int(C::Unreadable);

    // A hash carries the costs it is checked with. Only the program's own costs, or
    // lower ones, are checked; any higher cost makes the store damaged. The rows
    // above the bounds stay close to them, so that without the bounds they end in a
    // quick wrong answer instead of a long check.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    const QByteArray own = PasswordStore::hash("scirocco").toLatin1();
    // MEMLIMIT is in bytes and the hash string writes memory in KiB after m=, hence the division
    // by 1024.
    const QByteArray ownCosts = "$m=" + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
        + ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1$";
    // withCosts copies own and swaps only its cost segment, so every row keeps the same salt and
    // digest.
    const auto withCosts = [&](const QByteArray &costs) { return QByteArray(own).replace(ownCosts, costs); };
    const QByteArray moreMemory = "$m=" + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 + 1)
        + ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=1$";
    const QByteArray morePasses = "$m=" + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
        + ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE + 1) + ",p=1$";
    const QByteArray twoLanes = "$m=" + QByteArray::number(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
        + ",t=" + QByteArray::number(crypto_pwhash_OPSLIMIT_INTERACTIVE) + ",p=2$";
    char cheap[crypto_pwhash_STRBYTES];
    // 8 passes and a memory limit of 8 MiB, given in bytes; this hash must still verify.
    if (crypto_pwhash_str(cheap, "SCIROCCO", 8, 1, 8 * 1024 * 1024) != 0)
        qFatal("no memory for a cheap hash");
    QTest::newRow("hash, own costs") << own << "scirocco" << int(C::Match);
    QTest::newRow("hash, own costs, other password") << own << "maestrale" << int(C::NoMatch);
    QTest::newRow("hash, lower costs") << QByteArray(cheap) << "scirocco" << int(C::Match);
    QTest::newRow("hash, one kibibyte more memory") << withCosts(moreMemory) << "scirocco" << int(C::Unreadable);
    QTest::newRow("hash, one pass more") << withCosts(morePasses) << "scirocco" << int(C::Unreadable);
    QTest::newRow("hash, two lanes") << withCosts(twoLanes) << "scirocco" << int(C::Unreadable);
    // A pass count beyond the 64-bit range must be refused, not wrapped into a small number.
    QTest::newRow("hash, passes beyond 64 bits")
        << withCosts("$m=65536,t=99999999999999999999999,p=1$") << "scirocco" << int(C::Unreadable);
    QTest::newRow("hash, no passes") << withCosts("$m=65536,t=0,p=1$") << "scirocco" << int(C::Unreadable);
    // Costs must come in m, t, p order.
    QTest::newRow("hash, costs out of order") << withCosts("$t=2,m=65536,p=1$") << "scirocco" << int(C::Unreadable);
    // v=19 becomes v=16; only the program's own version is read.
    QTest::newRow("hash, other version") << QByteArray(own).replace("$v=19$", "$v=16$") << "scirocco"
                                         << int(C::Unreadable);
}

void TestPasswordStore::storedValue()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, typed);
    TempProgramFolder folder;
    // The store is written with LF line ends here.
    folder.write("unins000.dll", "[Accesso]\nValore=" + value + "\n");
    QFETCH(int, check);
    // The result is compared as int because the rows hold it as int.
    QCOMPARE(int(PasswordStore::verify(typed)), check);
}

void TestPasswordStore::canStore_refusesCharactersBeyondOneByte()
{
    QVERIFY(PasswordStore::canStore(QStringLiteral("pedalò")));
    // ò lies below U+0100 and can be stored; € lies above it and is refused.
    QVERIFY(!PasswordStore::canStore(QStringLiteral("costa€")));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
