#include "core/fileerror.h"
#include "core/programerror.h"
#include "core/passwordstore.h"
#include "core/tcrypt.h"
#include "core/inifile.h"
#include "core/textrules.h"
#include "tests/support/tempprogramfolder.h"

#include <QFile>
#include <QTest>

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
    QCOMPARE(hex.size(), text.size() * 2);
    QCOMPARE(TCrypt::Desencripta(hex), text);
    QCOMPARE(TCrypt::Encripta(text), hex);
}

void TestPasswordStore::encripta_writesUpperHex_andDesencriptaAcceptsLower()
{
    const QString hex = TCrypt::Encripta(QStringLiteral("SOLE"));
    for (const QChar c : hex)
        QVERIFY((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    QCOMPARE(TCrypt::Desencripta(hex.toLower()), QStringLiteral("SOLE"));
    QVERIFY(TCrypt::Encripta("sole") != hex);
}

void TestPasswordStore::desencripta_badPair_throws()
{
    QVERIFY_THROWS_EXCEPTION(ConversionError, TCrypt::Desencripta("5EZZ"));
}

void TestPasswordStore::desencripta_oddLength_dropsLastCharacter()
{
    const QString hex = TCrypt::Encripta(QStringLiteral("MARE"));
    QCOMPARE(TCrypt::Desencripta(hex + QLatin1Char('7')), QStringLiteral("MARE"));
}

void TestPasswordStore::shippedStore_acceptsFirstAccessPassword()
{
    TempProgramFolder folder;
    QFile shipped(QStringLiteral(BAGNOLUX_SHIPPED_STORE));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    folder.write("unins000.dll", shipped.readAll());
    QCOMPARE(PasswordStore::verify("ventodiponente"), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify("  VentoDiPonente "), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify("ventodilevante"), PasswordStore::Check::NoMatch);
}

void TestPasswordStore::oldEncipheredValue_isStillAccepted()
{
    TempProgramFolder folder;
    folder.write("unins000.dll", "[Accesso]\r\nValore=" + TCrypt::Encripta("MAESTRALE").toLatin1() + "\r\n");
    QCOMPARE(PasswordStore::verify("maestrale"), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify("scirocco"), PasswordStore::Check::NoMatch);
}

void TestPasswordStore::change_storesSaltedHash_keepsOtherContent()
{
    TempProgramFolder folder;
    folder.write("unins000.dll", "[Accesso]\nValore=" + TCrypt::Encripta("MAESTRALE").toLatin1() + "\n[Altro]\nchiave=valore\n");
    PasswordStore::change("libeccio");
    const IniFile ini = IniFile::load(PasswordStore::path());
    const QString stored = ini.readString("Accesso", "Valore");
    QVERIFY(stored.startsWith("$argon2id$"));
    QVERIFY(!stored.contains("LIBECCIO"));
    QCOMPARE(ini.readString("Altro", "chiave"), QStringLiteral("valore"));
    QCOMPARE(PasswordStore::verify("LIBECCIO"), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify("maestrale"), PasswordStore::Check::NoMatch);
    // salted: the same password hashes differently each time
    QVERIFY(PasswordStore::hash("libeccio") != PasswordStore::hash("libeccio"));
}

void TestPasswordStore::change_emptyPassword_refusedAndStoreKept_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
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
        QFAIL("an empty password was stored");
    } catch (const ProgramError &e) {
        QVERIFY(e.message().contains("vuota"));
    }
    QCOMPARE(folder.read("unins000.dll"), store);
    QCOMPARE(PasswordStore::verify("maestrale"), PasswordStore::Check::Match);
}

void TestPasswordStore::missingStore_saysSoAndAcceptsNothing()
{
    TempProgramFolder folder;
    try {
        PasswordStore::verify("ventodiponente");
        QFAIL("a missing store was read as one");
    } catch (const FileError &e) {
        QVERIFY2(e.message().contains("\"unins000.dll\" non si trova nella cartella del programma"), qPrintable(e.message()));
        QVERIFY(e.message().contains(folder.path()));
    }
    QVERIFY(!folder.exists("unins000.dll"));
}

void TestPasswordStore::damagedOldValue_isUnreadable()
{
    TempProgramFolder folder;
    folder.write("unins000.dll", "[Accesso]\nValore=5E2G\n");
    QCOMPARE(PasswordStore::verify("x"), PasswordStore::Check::Unreadable);
}

void TestPasswordStore::storedValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("check");
    using C = PasswordStore::Check;
    const QByteArray scirocco = TCrypt::Encripta("SCIROCCO").toLatin1();
    QTest::newRow("old form") << scirocco << "scirocco" << int(C::Match);
    QTest::newRow("old form, lower-case hex") << scirocco.toLower() << "Scirocco" << int(C::Match);
    QTest::newRow("old form, deciphered text trimmed") << TCrypt::Encripta(" SCIROCCO\t").toLatin1() << "scirocco"
                                                       << int(C::Match);
    QTest::newRow("old form, accented letter keeps its case") << TCrypt::Encripta("PEDALÒ").toLatin1() << "pedalò"
                                                              << int(C::NoMatch);
    QTest::newRow("old form, odd length") << scirocco + "F" << "scirocco" << int(C::Match);
    QTest::newRow("old form, not hex") << QByteArray("5E2G") << "x" << int(C::Unreadable);
    QTest::newRow("empty value") << QByteArray() << "x" << int(C::NoMatch);
    QTest::newRow("damaged hash") << QByteArray("$argon2id$rotto") << "x" << int(C::Unreadable);
}

void TestPasswordStore::storedValue()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, typed);
    TempProgramFolder folder;
    folder.write("unins000.dll", "[Accesso]\nValore=" + value + "\n");
    QFETCH(int, check);
    QCOMPARE(int(PasswordStore::verify(typed)), check);
}

void TestPasswordStore::canStore_refusesCharactersBeyondOneByte()
{
    QVERIFY(PasswordStore::canStore(QStringLiteral("pedalò")));
    QVERIFY(!PasswordStore::canStore(QStringLiteral("costa€")));
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
