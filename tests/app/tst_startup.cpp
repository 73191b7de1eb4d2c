/*
 * Drives the whole program at startup through its visible windows: the login, the password-change
 * window, the start menu, the area boards and the ways the program ends. Each test starts from a
 * fresh StartedProgram with its own folder and store file, and cleanup clears any SafeFile failure
 * a test injected before that program is destroyed. Helpers type into fields the way a user would
 * and read the store back as raw bytes, so every test can prove what was written or left alone.
 * Messages the program would show are captured in m_program->messages, and each test asserts on
 * their type and text.
 */
#include "app/TfrmAvvio.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmPassword.h"
#include "core/passwordstore.h"
#include "core/safefile.h"
#include "core/tcrypt.h"
#include "archive/TfrmArchivioNoleggi.h"
#include "archive/TfrmStatistiche.h"
#include "boards/TfrmGruppo_A.h"
#include "boards/TfrmMenuOmbrelloni.h"
#include "platform/appearance.h"
#include "platform/focusglow.h"
#include "platform/clickablepicture.h"
#include "boards/canoe/TfrmCanoe.h"
#include "boards/jetski/TfrmMoto.h"
#include "boards/pedalboat/TfrmPedalo.h"
#include "startupfixture.h"
#include "tests/support/lockfixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using Type = Messages::Type;

// Test cases run as private slots; init and cleanup wrap each one, so no window state or injected
// failure carries from one test to the next.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so every StartedProgram is built with the appearance
    // already set up.
    void initTestCase() { Appearance::init(); }
    // reset deletes the previous program, if any, before taking the new one, so each test sees
    // freshly built windows and an untouched store.
    void init() { m_program.reset(new StartedProgram); }
    void cleanup()
    {
        // Injected create or sync failures are cleared before the program goes, so a test that
        // stopped early cannot leave them armed for the next one.
        SafeFile::Testing::reset();
        m_program.reset();
    }

    void start_buildsAll37InOrder_showsOnlyLogin();
    void start_drawsNoPictureOfAHiddenWindow_untilItIsShown();
    void fixedWindows_offerOnlyTheTitleButtonsOfTheirDesign();

    void login_data();
    void login();
    void login_blankField_okDisabled_returnDoesNothing();
    void login_damagedStore_showsReadingError_keepsField();
    void missingStore_loginAndChangeSayTheStoreIsMissing();
    void damagedHash_isAReadingError_notAWrongPassword();
    void oldEncipheredStore_data();
    void oldEncipheredStore();

    void change_endToEnd_onlyNewPasswordOpensProgram();
    void change_unstorableCharacter_isRefusedWithItsOwnMessage();
    void change_chiudi_changesNothing_loginComesBackEmpty();
    void change_returnWalksFields_neverSubmits_andGlowFollowsFocus();
    void change_damagedStore_showsChangeError_writesNothing();
    void change_waitGivenUp_isToldAsItIsAndWritesNothing();
    void change_storeSavedOrNot_userIsToldWhichPasswordHolds_data();
    void change_storeSavedOrNot_userIsToldWhichPasswordHolds();

    void tile_data();
    void tile();
    void areaClosed_showsStartMenuAgain_data();
    void areaClosed_showsStartMenuAgain();

    void ending_data();
    void ending();

private:
    // Both accessors look the child up again on every call rather than caching it, which is why
    // they still work after init replaces the program.
    QLineEdit *loginField() { return part<QLineEdit>(frmPassword, "txtPassword"); }
    QPushButton *loginOK() { return part<QPushButton>(frmPassword, "cmdOK"); }
    // A damaged store: the login says so in a plain box and keeps what was typed.
    void expectLoginReadingError(const QString &typed)
    {
        // A damaged store is told in a Plain box, while a wrong password uses a Warning; the type
        // check keeps the two cases apart.
        QCOMPARE(m_program->messages.lastType(), Type::Plain);
        QCOMPARE(m_program->messages.lastText(),
                 QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                                "password. Si consiglia di reinstallare il software."));
        // The typed text must survive, unlike a wrong password, which empties the field.
        QCOMPARE(loginField()->text(), typed);
    }
    // Raw bytes rather than parsed values, so comparing before and after catches any rewrite, even
    // one that only changes line endings.
    QByteArray store() const { return m_program->folder.read(QStringLiteral("unins000.dll")); }
    void typeLogin(const QString &text)
    {
        // Clearing first makes each call replace the text instead of appending to what an earlier
        // call typed.
        loginField()->clear();
        QTest::keyClicks(loginField(), text);
    }
    // QTest types only ASCII keys; other characters arrive as an input method would
    // deliver them.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        // One non-ASCII character sends the whole string through insert, so mixed text is never
        // split between the two paths.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
    // Fills the three fields of the change window and presses OK.
    void change(const QString &oldPw, const QString &newPw, const QString &confirm)
    {
        // The fields are filled in order old, new, confirmation; each one is cleared first so
        // leftovers from an earlier call cannot join the new text.
        for (auto [name, text] : {std::pair{"txtPasswordOld", oldPw}, std::pair{"txtPasswordNew", newPw},
                                  std::pair{"txtConferma", confirm}}) {
            QLineEdit *edit = part<QLineEdit>(frmCambiaPassword, name);
            edit->clear();
            typeInto(edit, text);
        }
        QPushButton *ok = part<QPushButton>(frmCambiaPassword, "cmdOK");
        // A QVERIFY failing here returns only from this helper; the calling test goes on and fails
        // on its own later checks.
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    }

    // Owns the program under test; it is null between cleanup and the next init.
    QScopedPointer<StartedProgram> m_program;
};

void TestStartup::start_drawsNoPictureOfAHiddenWindow_untilItIsShown()
{
    // Creating the window set draws nothing: a window's pictures (and its
    // styled look) come when it is first shown.
    const auto drawnPictures = [](QWidget *window) {
        // Counts labels carrying a non-null pixmap; a window whose pictures are not yet loaded
        // counts zero.
        int drawn = 0;
        for (QLabel *label : window->findChildren<QLabel *>())
            drawn += label->pixmap().isNull() ? 0 : 1;
        return drawn;
    };
    // Only the login window is visible at start, so it is the one window allowed to have pictures
    // already.
    for (QWidget *window : WindowSet::windows())
        if (window != frmPassword)
            QVERIFY2(drawnPictures(window) == 0, qPrintable(window->objectName()));
    QVERIFY(drawnPictures(frmPassword) > 0);

    frmAvvio->show();
    QVERIFY(drawnPictures(frmAvvio) > 0);
    // The casts give both boards the same type for the initializer list; each board must go from
    // zero pictures to at least one on its first show.
    for (QWidget *board : {static_cast<QWidget *>(frmGruppo_A), static_cast<QWidget *>(frmMenuOmbrelloni)}) {
        QCOMPARE(drawnPictures(board), 0);
        board->show();
        QVERIFY2(drawnPictures(board) > 0, qPrintable(board->objectName()));
        // Only after the first show does the window take its style.
        QVERIFY(part<QWidget>(board, "panContainer")->styleSheet().contains(QLatin1String("QFrame")));
    }
}

void TestStartup::fixedWindows_offerOnlyTheTitleButtonsOfTheirDesign()
{
    // The area windows open maximised with the usual buttons; every other window
    // has a fixed size and no title-bar button, but the cards keep their close.
    const QStringList areas = {"frmAvvio", "frmPedalo", "frmArchivioNoleggi", "frmRiepAnnuale", "frmRiepMensile",
                               "frmRiepTrimestrale", "frmStatistiche", "frmMenuOmbrelloni", "frmGruppo_A",
                               "frmGruppo_B", "frmGruppo_C", "frmGruppo_D", "frmCanoe", "frmMoto"};
    // Both minimise and maximise bits together, so one mask tests either the presence of both or
    // the absence of any.
    const Qt::WindowFlags minMax = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    for (QWidget *window : WindowSet::windows()) {
        const QString name = window->objectName();
        const Qt::WindowFlags flags = window->windowFlags();
        if (areas.contains(name)) {
            // An area passes if it asks for both buttons, or if it leaves CustomizeWindowHint off
            // and so gets the platform's default buttons.
            QVERIFY2((flags & minMax) == minMax || !(flags & Qt::CustomizeWindowHint), qPrintable(name));
            continue;
        }
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QVERIFY2(window->minimumSize() == window->maximumSize(), qPrintable(name));
        QVERIFY2(flags & Qt::CustomizeWindowHint, qPrintable(name)); // or Qt adds buttons itself
        QVERIFY2(!(flags & minMax), qPrintable(name));
        const bool card = name.startsWith(QLatin1String("frmScheda"));
        // The close button must be present exactly for the windows whose name starts with
        // frmScheda, and missing for every other fixed window.
        QVERIFY2(bool(flags & Qt::WindowCloseButtonHint) == card, qPrintable(name));
    }
}

void TestStartup::start_buildsAll37InOrder_showsOnlyLogin()
{
    // name, and whether the window is a per-use dialog
    const QList<QPair<QString, bool>> expected = {
        {"frmPassword", false}, {"frmAvvio", false}, {"frmCambiaPassword", false}, {"frmCarta", false},
        {"frmCodFisc", false}, {"frmGuida", true}, {"frmIban", false}, {"frmInfo", true},
        {"frmPartitaIva", false}, {"frmSplash", true}, {"frmPedalo", false}, {"frmSchedaPedalo", true},
        {"frmStampaPed", true}, {"frmArchivioNoleggi", false}, {"frmStampaNol", true}, {"frmExpNoleggi", true},
        {"frmRiepAnnuale", true}, {"frmRiepMensile", true}, {"frmRiepTrimestrale", true},
        {"frmTrovaNoleggi", true}, {"frmStatistiche", false}, {"frmMenuOmbrelloni", false},
        {"frmSchedaOmbrellone", true}, {"frmGruppo_A", false}, {"frmStampaOmb", true}, {"frmGruppo_B", false},
        {"frmSchedaOmbrellone_B", true}, {"frmGruppo_C", false}, {"frmSchedaOmbrellone_C", true},
        {"frmGruppo_D", false}, {"frmSchedaOmbrellone_D", true}, {"frmCanoe", false},
        {"frmSchedaCanoa", true}, {"frmStampaCan", true}, {"frmMoto", false}, {"frmSchedaMoto", true},
        {"frmStampaMot", true},
    };
    // The list is taken by reference, so the order checked is the order in which the set holds its
    // windows.
    const QList<QWidget *> &windows = WindowSet::windows();
    // The size is checked first, so the indexed loop cannot read past either list.
    QCOMPARE(windows.size(), 37);
    for (int i = 0; i < windows.size(); ++i) {
        QCOMPARE(windows.at(i)->objectName(), expected.at(i).first);
        QVERIFY(windows.at(i)->isWindow());
        // The check windows are long-lived QWidgets that nothing opens.
        if (expected.at(i).second)
            QVERIFY2(qobject_cast<QDialog *>(windows.at(i)), qPrintable(expected.at(i).first));
        // Only index 0, the login, may be visible right after start; every other window is built
        // but hidden.
        QCOMPARE(windows.at(i)->isVisible(), i == 0);
    }
    QCOMPARE(static_cast<QWidget *>(frmPassword), windows.at(0));
    QCOMPARE(static_cast<QWidget *>(frmAvvio), windows.at(1));
    // Index 34 ties the frmMoto pointer to its place in the creation order, besides the first two
    // windows.
    QCOMPARE(static_cast<QWidget *>(frmMoto), windows.at(34));
    // Focus starts in the password field, and OK starts disabled because the field is empty.
    QCOMPARE(frmPassword->focusWidget(), loginField());
    QVERIFY(!loginOK()->isEnabled());
    QVERIFY(part<QLabel>(frmPassword, "lblMemory")->text().isEmpty());
}

void TestStartup::login_data()
{
    // The rows pin the matching rules: blanks around the text and letter case are ignored, but an
    // inner blank makes the password differ.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case, OK") << "ventodiponente" << false << true;
    // Two leading and two trailing blanks plus mixed case still open the program, and Return works
    // like OK.
    QTest::newRow("mixed case with blanks, Return") << "  VentoDiPonente  " << true << true;
    QTest::newRow("wrong, OK") << "ventodilevante" << false << false;
    QTest::newRow("wrong, Return") << "vento" << true << false;
    QTest::newRow("inner blank differs") << "vento diponente" << false << false;
}

void TestStartup::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(bool, accepted);
    // Taken before typing so the final comparison proves the login never writes to the store,
    // whatever the row.
    const QByteArray before = store();
    typeLogin(typed);
    // Every row types at least one non-blank character, so OK must be enabled before it is
    // pressed.
    QVERIFY(loginOK()->isEnabled());
    if (byReturn)
        QTest::keyClick(loginField(), Qt::Key_Return);
    else
        QTest::mouseClick(loginOK(), Qt::LeftButton);

    QCOMPARE(frmAvvio->isVisible(), accepted);
    QCOMPARE(frmPassword->isVisible(), !accepted);
    if (accepted) {
        QVERIFY(m_program->messages.shown.isEmpty());
    } else {
        // A wrong password gives exactly one Warning, then empties the field, disables OK and puts
        // focus back in the field for the next try.
        QCOMPARE(m_program->messages.shown.size(), 1);
        QCOMPARE(m_program->messages.lastType(), Type::Warning);
        QCOMPARE(m_program->messages.lastText(), QStringLiteral("Attenzione: password errata."));
        QVERIFY(loginField()->text().isEmpty());
        QVERIFY(!loginOK()->isEnabled());
        QCOMPARE(frmPassword->focusWidget(), loginField());
    }
    // The login only ever reads the store, and keeps nothing of it on screen.
    QCOMPARE(store(), before);
    QVERIFY(part<QLabel>(frmPassword, "lblMemory")->text().isEmpty());
}

void TestStartup::login_blankField_okDisabled_returnDoesNothing()
{
    // Three blanks count as an empty field: OK stays disabled and Return is ignored, with no
    // message.
    typeLogin(QStringLiteral("   "));
    QVERIFY(!loginOK()->isEnabled());
    QTest::keyClick(loginField(), Qt::Key_Return);
    QVERIFY(m_program->messages.shown.isEmpty());
    QVERIFY(frmPassword->isVisible());
    QVERIFY(!frmAvvio->isVisible());
}

void TestStartup::login_damagedStore_showsReadingError_keepsField()
{
    // The store keeps its section and key, but its value is one the program cannot read.
    m_program->folder.write(QStringLiteral("unins000.dll"), "[Accesso]\nValore=5EZZ\n");
    typeLogin(QStringLiteral("ventodiponente"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    expectLoginReadingError(QStringLiteral("ventodiponente"));
    // expectLoginReadingError can only return early from itself, so the test checks whether it
    // failed and stops here to avoid piling up checks that depend on it.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(loginOK()->isEnabled());
    QVERIFY(frmPassword->isVisible());
    QVERIFY(!frmAvvio->isVisible());
    // The unreadable store is left exactly as written; the login does not try to repair it.
    QCOMPARE(store(), QByteArray("[Accesso]\nValore=5EZZ\n"));
}

// Without its store every password would be "wrong" for ever: the login and the
// change window say which file is missing instead, and neither creates it.
void TestStartup::missingStore_loginAndChangeSayTheStoreIsMissing()
{
    // The store file is deleted from the program's folder before the login is used.
    QFile::remove(m_program->folder.file(QStringLiteral("unins000.dll")));
    // %1 is filled with the folder's path, so the expected suffix names where the file was looked
    // for.
    const QString missing = QStringLiteral("\r\n\r\nIl file della password \"unins000.dll\" non si trova nella "
                                           "cartella del programma (%1).")
                                .arg(m_program->folder.path());
    typeLogin(QStringLiteral("ventodiponente"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QCOMPARE(m_program->messages.lastType(), Type::Plain);
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                            "password. Si consiglia di reinstallare il software.")
                 + missing);
    QVERIFY(!frmAvvio->isVisible());

    // The login is hidden before the change window opens, as the change button would do.
    frmPassword->hide();
    frmCambiaPassword->show();
    change(QStringLiteral("ventodiponente"), QStringLiteral("ostro"), QStringLiteral("ostro"));
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                            "password. Si consiglia di reinstallare il software.")
                 + missing);
    // Both attempts leave the file missing; neither the login nor the change window writes a new
    // store.
    QVERIFY(!m_program->folder.exists(QStringLiteral("unins000.dll")));
}

void TestStartup::damagedHash_isAReadingError_notAWrongPassword()
{
    // The shipped store with the end of its hash cut off.
    QByteArray damaged = store();
    // If the store ends with a newline, 12 bytes go, that newline plus 11 bytes of hash, otherwise
    // just 11; either way the hash loses its last 11 bytes and one newline is put back.
    damaged.chop(damaged.endsWith('\n') ? 12 : 11);
    damaged.append('\n');
    m_program->folder.write(QStringLiteral("unins000.dll"), damaged);

    typeLogin(QStringLiteral("ventodiponente"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    expectLoginReadingError(QStringLiteral("ventodiponente"));
    if (QTest::currentTestFailed())
        return;
    // A cut hash must not read as a wrong password, so the start menu stays hidden and the message
    // is the reading error, not the Warning.
    QVERIFY(!frmAvvio->isVisible());

    frmCambiaPassword->show();
    change(QStringLiteral("ventodiponente"), QStringLiteral("ostro"), QStringLiteral("ostro"));
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                            "password. Si consiglia di reinstallare il software."));
    // The change window stays open and the damaged store is left as it was, since the old password
    // cannot be checked.
    QVERIFY(frmCambiaPassword->isVisible());
    QCOMPARE(store(), damaged);
}

void TestStartup::oldEncipheredStore_data()
{
    // stored is the plain text that gets enciphered into the store; typed is what the user enters
    // at the login and as the old password.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "VENTODIPONENTE" << "ventodiponente" << true;
    QTest::newRow("blanks around the stored text") << " VENTODIPONENTE  " << "ventodiponente" << true;
    // A trailing tab in the stored text is trimmed like a blank, and the leading blank in the
    // typed text is ignored as well.
    QTest::newRow("control character after it") << "VENTODIPONENTE\t" << " VentoDiPonente" << true;
    QTest::newRow("inner blank kept") << "VENTO DIPONENTE" << "ventodiponente" << false;
    // The rows show that typed text is matched in upper case against the deciphered value, so a
    // stored value in lower case never matches.
    QTest::newRow("stored in lower case") << "ventodiponente" << "ventodiponente" << false;
}

// A folder from before passwords were hashed keeps its enciphered value: the login
// and the change window compare its deciphered text trimmed.
void TestStartup::oldEncipheredStore()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Builds a store in the older layout, with CRLF line ends and the TCrypt-enciphered value in
    // place of a hash.
    const QByteArray store = "[Accesso]\r\nValore=" + TCrypt::Encripta(stored).toLatin1() + "\r\n";
    m_program->folder.write(QStringLiteral("unins000.dll"), store);
    typeLogin(typed);
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QCOMPARE(frmAvvio->isVisible(), accepted);
    QCOMPARE(m_program->messages.shown.isEmpty(), accepted);
    // The login only reads an old store and never rewrites it in the new format, whether or not
    // the password matched.
    QCOMPARE(this->store(), store);

    // The start menu is hidden, if the login showed it, before the change window opens.
    frmAvvio->hide();
    frmCambiaPassword->show();
    change(typed, QStringLiteral("scirocco"), QStringLiteral("scirocco"));
    QCOMPARE(m_program->messages.lastText(),
             accepted ? QStringLiteral("Modifica della password completata con successo.")
                      : QStringLiteral("Attenzione: vecchia password errata."));
    // The file is rewritten only when the old password matched; a refused change leaves the old
    // enciphered store in place.
    QCOMPARE(this->store() != store, accepted);
}

void TestStartup::change_endToEnd_onlyNewPasswordOpensProgram()
{
    // The change button hides the login and shows the change window with OK disabled, since all
    // three fields start empty.
    QTest::mouseClick(part<QPushButton>(frmPassword, "btnCambiaPassword"), Qt::LeftButton);
    QVERIFY(frmCambiaPassword->isVisible());
    QVERIFY(!frmPassword->isVisible());
    QVERIFY(!part<QPushButton>(frmCambiaPassword, "cmdOK")->isEnabled());
    const QByteArray original = store();
    auto *oldField = part<QLineEdit>(frmCambiaPassword, "txtPasswordOld");
    auto *newField = part<QLineEdit>(frmCambiaPassword, "txtPasswordNew");
    auto *confirmField = part<QLineEdit>(frmCambiaPassword, "txtConferma");

    // The old password is wrong: only that field is emptied.
    change(QStringLiteral("maestrale"), QStringLiteral("libeccio"), QStringLiteral("libeccio"));
    QCOMPARE(m_program->messages.lastType(), Type::Plain);
    QCOMPARE(m_program->messages.lastText(), QStringLiteral("Attenzione: vecchia password errata."));
    QVERIFY(oldField->text().isEmpty());
    QCOMPARE(newField->text(), QStringLiteral("libeccio"));
    QCOMPARE(frmCambiaPassword->focusWidget(), oldField);
    QVERIFY(!part<QPushButton>(frmCambiaPassword, "cmdOK")->isEnabled());
    QCOMPARE(store(), original);

    // The confirmation differs only in case: not confirmed.
    change(QStringLiteral("VENTODIPONENTE"), QStringLiteral("libeccio"), QStringLiteral("Libeccio"));
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                            "E' necessario reinserire entrambi i valori."));
    QCOMPARE(oldField->text(), QStringLiteral("VENTODIPONENTE"));
    QVERIFY(newField->text().isEmpty());
    QVERIFY(confirmField->text().isEmpty());
    QCOMPARE(frmCambiaPassword->focusWidget(), newField);
    QCOMPARE(store(), original);

    // Old password in lower case, blanks around the new one.
    change(QStringLiteral("ventodiponente"), QStringLiteral(" libeccio forte "), QStringLiteral("libeccio forte"));
    QCOMPARE(m_program->messages.lastText(), QStringLiteral("Modifica della password completata con successo."));
    QVERIFY(!frmCambiaPassword->isVisible());
    QVERIFY(frmPassword->isVisible());
    QVERIFY(loginField()->text().isEmpty());
    QCOMPARE(frmPassword->focusWidget(), loginField());
    // The new store holds an argon2id hash; the upper-cased text of the new password does not
    // appear in it.
    QVERIFY(store().contains("$argon2id$"));
    QVERIFY(!store().contains("LIBECCIO"));
    // After a successful change neither the change window's memory label nor the login field keeps
    // any text.
    QVERIFY(part<QLabel>(frmCambiaPassword, "lblMemory")->text().isEmpty());

    // The old password stays out, the new one (any case, blanks around) opens.
    typeLogin(QStringLiteral("ventodiponente"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QCOMPARE(m_program->messages.lastText(), QStringLiteral("Attenzione: password errata."));
    QVERIFY(!frmAvvio->isVisible());
    // "libeccio" alone is refused, because the new password is the whole trimmed text "libeccio
    // forte".
    typeLogin(QStringLiteral("libeccio"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QVERIFY(!frmAvvio->isVisible());
    // Leading blanks and mixed case still open the program with the new password.
    typeLogin(QStringLiteral("  Libeccio Forte"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!frmPassword->isVisible());
}

void TestStartup::change_unstorableCharacter_isRefusedWithItsOwnMessage()
{
    frmCambiaPassword->show();
    const QByteArray original = store();
    // The euro sign lies outside Latin-1, unlike ò; the test expects it refused with a message
    // that names the characters, and the store left alone.
    change(QStringLiteral("ventodiponente"), QStringLiteral("sole€"), QStringLiteral("sole€"));
    QCOMPARE(m_program->messages.lastType(), Type::Plain);
    QVERIFY(m_program->messages.lastText().startsWith(QStringLiteral("Attenzione: ")));
    QVERIFY(m_program->messages.lastText().contains(QStringLiteral("caratteri")));
    QVERIFY(frmCambiaPassword->isVisible());
    // Only the new-password field is emptied after the refusal.
    QVERIFY(part<QLineEdit>(frmCambiaPassword, "txtPasswordNew")->text().isEmpty());
    QCOMPARE(store(), original);

    // Accented letters fit in the store and are kept as typed.
    change(QStringLiteral("ventodiponente"), QStringLiteral("pedalò"), QStringLiteral("pedalò"));
    QCOMPARE(m_program->messages.lastText(), QStringLiteral("Modifica della password completata con successo."));
    // The two checks show that after the change the ASCII letters match in upper case while ò must
    // stay exactly as typed, so PEDALò matches and PEDALÒ does not.
    QCOMPARE(PasswordStore::verify(QStringLiteral("PEDALò")), PasswordStore::Check::Match);
    QCOMPARE(PasswordStore::verify(QStringLiteral("PEDALÒ")), PasswordStore::Check::NoMatch);
}

void TestStartup::change_chiudi_changesNothing_loginComesBackEmpty()
{
    // Text is left in the login field on purpose, to prove that coming back from the change window
    // clears it.
    typeLogin(QStringLiteral("qualcosa"));
    QTest::mouseClick(part<QPushButton>(frmPassword, "btnCambiaPassword"), Qt::LeftButton);
    const QByteArray original = store();
    // All three fields are filled but OK is never pressed, so leaving through cmdEsci must write
    // nothing and show no message.
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QTest::keyClicks(part<QLineEdit>(frmCambiaPassword, name), QStringLiteral("ventodiponente"));
    QTest::mouseClick(part<QPushButton>(frmCambiaPassword, "cmdEsci"), Qt::LeftButton);
    QVERIFY(!frmCambiaPassword->isVisible());
    QVERIFY(frmPassword->isVisible());
    QVERIFY(loginField()->text().isEmpty());
    QVERIFY(!loginOK()->isEnabled());
    QVERIFY(m_program->messages.shown.isEmpty());
    QCOMPARE(store(), original);

    // Every show starts from empty fields.
    frmCambiaPassword->show();
    // The fields are empty again on the next show, even though text was typed in them before
    // closing.
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QVERIFY(part<QLineEdit>(frmCambiaPassword, name)->text().isEmpty());
}

void TestStartup::change_returnWalksFields_neverSubmits_andGlowFollowsFocus()
{
    frmPassword->hide();
    frmCambiaPassword->show();
    // Focus only settles once the window is really active, which is why the test waits for that
    // before checking which widget has focus.
    frmCambiaPassword->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmCambiaPassword));
    auto *oldField = part<QLineEdit>(frmCambiaPassword, "txtPasswordOld");
    auto *newField = part<QLineEdit>(frmCambiaPassword, "txtPasswordNew");
    auto *confirmField = part<QLineEdit>(frmCambiaPassword, "txtConferma");
    QCOMPARE(QApplication::focusWidget(), oldField);
    // Only the glow of the focused field is lit, and it moves with focus; the new field's glow
    // softness is pinned to a fixed value once that field gains focus.
    QVERIFY(part<FocusGlow>(frmCambiaPassword, "effPasswordOld")->isLit());
    QVERIFY(!part<FocusGlow>(frmCambiaPassword, "effPasswordNew")->isLit());

    QTest::keyClicks(oldField, QStringLiteral("ventodiponente"));
    // Return in a field moves focus to the next one instead of pressing OK.
    QTest::keyClick(oldField, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), newField);
    QVERIFY(!part<FocusGlow>(frmCambiaPassword, "effPasswordOld")->isLit());
    QCOMPARE(part<FocusGlow>(frmCambiaPassword, "effPasswordNew")->softness(), 0.5);
    QTest::keyClicks(newField, QStringLiteral("grecale"));
    QTest::keyClick(newField, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), confirmField);
    QTest::keyClicks(confirmField, QStringLiteral("grecale"));
    // OK is enabled here, yet Return in the last field must still only move focus, back to the
    // old-password field, leaving no message and the store unchanged.
    QVERIFY(part<QPushButton>(frmCambiaPassword, "cmdOK")->isEnabled());
    const QByteArray original = store();
    QTest::keyClick(confirmField, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), oldField);
    QVERIFY(m_program->messages.shown.isEmpty());
    QCOMPARE(store(), original);
}

void TestStartup::change_damagedStore_showsChangeError_writesNothing()
{
    // A store whose value cannot be read, written before the change window opens.
    const QByteArray damaged("[Accesso]\nValore=GG\n");
    m_program->folder.write(QStringLiteral("unins000.dll"), damaged);
    frmCambiaPassword->show();
    change(QStringLiteral("ventodiponente"), QStringLiteral("tramontana"), QStringLiteral("tramontana"));
    QCOMPARE(m_program->messages.lastType(), Type::Plain);
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                            "password. Si consiglia di reinstallare il software."));
    QVERIFY(frmCambiaPassword->isVisible());
    // On this error the typed new password stays in its field, and the change window stays open.
    QCOMPARE(part<QLineEdit>(frmCambiaPassword, "txtPasswordNew")->text(), QStringLiteral("tramontana"));
    QCOMPARE(store(), damaged);
}

// The attendant gives up waiting for another desk's lock on the store: the
// handler's guard says so in the lock's own words, with no advice to reinstall.
void TestStartup::change_waitGivenUp_isToldAsItIsAndWritesNothing()
{
    const QByteArray before = store();
    // A lock file stands next to the store before the change is tried, so the change has to wait
    // on it.
    m_program->folder.write(QStringLiteral("unins000.dll.lock"), lockOf("4242", "cassa-2", "m2", "b2"));
    frmCambiaPassword->show();
    {
        // The guard lives only inside this inner block, so its effect ends as soon as change
        // returns, before the messages are checked.
        const AnnullaWhenTheWaitShows giveUp;
        change(QStringLiteral("ventodiponente"), QStringLiteral("tramontana"), QStringLiteral("tramontana"));
    }
    // Giving up on the wait is an Information message that names the store file and says nothing
    // was saved, with no advice to reinstall.
    QCOMPARE(m_program->messages.lastType(), Type::Information);
    QCOMPARE(m_program->messages.lastText(),
             QStringLiteral("Attesa annullata: nulla è stato salvato nel file unins000.dll."));
    QCOMPARE(store(), before);
    QVERIFY(frmCambiaPassword->isVisible());
}

void TestStartup::change_storeSavedOrNot_userIsToldWhichPasswordHolds_data()
{
    // Each column holds an errno value, or 0 for no injected failure.
    QTest::addColumn<int>("createFault"); // the new store cannot be written
    QTest::addColumn<int>("syncFault");   // the folder is not flushed once the store is replaced
    QTest::addColumn<QString>("told");    // %1: the store's path
    QTest::addColumn<bool>("newHolds");
    const QString notConfirmed = QStringLiteral(
        "Modifica della password completata: da ora vale la nuova password, anche se un'interruzione di corrente "
        "potrebbe ancora riportare in vigore la vecchia.\r\n\r\n"
        "Il file %1 è stato salvato, ma il disco non ha confermato che il salvataggio resisterà a "
        "un'interruzione di corrente. ");
    // EINVAL on the folder sync still counts as a plain success: the user is told the change
    // completed with no warning.
    QTest::newRow("share refuses to sync a folder")
        << 0 << EINVAL << QStringLiteral("Modifica della password completata con successo.") << true;
    // EIO and ETIMEDOUT on the folder sync come after the store was replaced, so the message says
    // the new password holds, then adds the cause.
    QTest::newRow("disk error on the folder")
        << 0 << EIO
        << notConfirmed
            + QStringLiteral("Il disco o la cartella condivisa in rete non riesce a leggere o scrivere i dati.")
        << true;
    QTest::newRow("share stops answering")
        << 0 << ETIMEDOUT
        << notConfirmed
            + QStringLiteral("La cartella condivisa in rete non risponde: controllare il collegamento e riprovare.")
        << true;
    // ENOSPC when the new store is created stops the change before the store is replaced, so the
    // old password still holds.
    QTest::newRow("disk full before the replacement")
        << ENOSPC << 0
        << QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                          "Si consiglia di reinstallare il software.\r\n\r\nImpossibile scrivere il file %1. "
                          "Il disco è pieno: liberare spazio e riprovare.")
        << false;
}

// Once the store has been replaced the new password is the one that opens the
// program: the user must never be told that the change failed.
void TestStartup::change_storeSavedOrNot_userIsToldWhichPasswordHolds()
{
    QFETCH(int, createFault);
    QFETCH(int, syncFault);
    QFETCH(QString, told);
    QFETCH(bool, newHolds);
    QTest::mouseClick(part<QPushButton>(frmPassword, "btnCambiaPassword"), Qt::LeftButton);
    // Failures are injected after the change window is open and before OK is pressed, so only the
    // write made by the change can meet them.
    if (createFault != 0)
        SafeFile::Testing::failCreate(createFault);
    if (syncFault != 0)
        SafeFile::Testing::failFolderSync(syncFault);
    change(QStringLiteral("ventodiponente"), QStringLiteral("libeccio"), QStringLiteral("libeccio"));
    // Cleared straight after the change, so nothing the test does next meets the injected failure.
    SafeFile::Testing::reset();
    // Exactly one message, so a saved store can never be followed by a second box saying the
    // change failed.
    QCOMPARE(m_program->messages.shown.size(), 1);
    QCOMPARE(m_program->messages.lastType(), Type::Plain);
    QCOMPARE(m_program->messages.lastText(), told.arg(PasswordStore::path()));
    // A saved store closes the change window and brings the login back; a failed one keeps the
    // change window open.
    QCOMPARE(frmCambiaPassword->isVisible(), !newHolds);
    QCOMPARE(frmPassword->isVisible(), newHolds);

    // What the user was told is what the login does.
    if (!newHolds)
        frmCambiaPassword->close();
    // The password that should not hold is tried first and must be refused; then the one the
    // message said holds must open the start menu.
    typeLogin(newHolds ? QStringLiteral("ventodiponente") : QStringLiteral("libeccio"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QCOMPARE(m_program->messages.lastText(), QStringLiteral("Attenzione: password errata."));
    QVERIFY(!frmAvvio->isVisible());
    typeLogin(newHolds ? QStringLiteral("libeccio") : QStringLiteral("ventodiponente"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QVERIFY(frmAvvio->isVisible());
}

void TestStartup::tile_data()
{
    // picture is the objectName of the tile pressed, and area the objectName of the window it must
    // open.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("area");
    const QList<QPair<QString, QString>> tiles = {
        {"Ombrelloni", "frmMenuOmbrelloni"}, {"Canoe", "frmCanoe"}, {"Pedalo", "frmPedalo"},
        {"Moto", "frmMoto"}, {"ArchivioNoleggi", "frmArchivioNoleggi"}, {"Statistiche", "frmStatistiche"},
    };
    for (const auto &[word, area] : tiles) {
        // Each area gets two rows, one for its img photo and one for its btn caption, so either
        // part of a tile must open the same area: 12 rows for the 6 areas.
        QTest::newRow(qPrintable("photo " + word)) << "img" + word << area;
        QTest::newRow(qPrintable("caption " + word)) << "btn" + word << area;
    }
}

void TestStartup::tile()
{
    QFETCH(QString, picture);
    QFETCH(QString, area);
    typeLogin(QStringLiteral("ventodiponente"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    QVERIFY(frmAvvio->isVisible());
    // A successful login shows the start menu maximised.
    QVERIFY(frmAvvio->windowState() & Qt::WindowMaximized);

    auto *tile = frmAvvio->findChild<ClickablePicture *>(picture);
    QVERIFY(tile);
    // Each tile shows a pointing-hand cursor before it is clicked.
    QCOMPARE(tile->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(tile, Qt::LeftButton);
    QWidget *shown = nullptr;
    // Exactly one window may be visible after the click, so the start menu must hide itself when
    // it opens an area.
    for (QWidget *window : WindowSet::windows()) {
        if (window->isVisible()) {
            QVERIFY2(!shown, "only one window may be visible");
            shown = window;
        }
    }
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), area);
}

void TestStartup::areaClosed_showsStartMenuAgain_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("caption");
    QTest::newRow("canoes") << "frmCanoe" << " Vizudoda Bagnolux - Noleggio Canoe";
    QTest::newRow("pedal boats") << "frmPedalo" << " Vizudoda Bagnolux - Noleggio Pedalò";
    QTest::newRow("jet skis") << "frmMoto" << " Vizudoda Bagnolux - Noleggio Moto d'Acqua";
    QTest::newRow("archive") << "frmArchivioNoleggi" << " Vizudoda Bagnolux - Archivio Schede Noleggio";
    QTest::newRow("chart") << "frmStatistiche" << " Vizudoda Bagnolux - Statistiche incassi annuali";
}

void TestStartup::areaClosed_showsStartMenuAgain()
{
    QFETCH(QString, area);
    QFETCH(QString, caption);
    QWidget *window = nullptr;
    // Looks the area up by objectName among the program's windows; a missing name leaves window
    // null and fails the next check.
    for (QWidget *w : WindowSet::windows()) {
        if (w->objectName() == area)
            window = w;
    }
    QVERIFY(window);
    frmPassword->hide();
    window->show();
    // close must be accepted, and closing an area brings the start menu back instead of ending the
    // program.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(frmAvvio->isVisible());
    // Every area's title starts with a blank.
    QCOMPARE(window->windowTitle(), caption);
}

void TestStartup::ending_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ends");
    // Only the login's Esci button, the start menu's exit picture and closing the start menu end
    // the program; closing an area, the change window or the login from the desktop must not.
    QTest::newRow("login Esci") << "esci" << true;
    QTest::newRow("start menu exit picture") << "imgEsci" << true;
    QTest::newRow("start menu closed") << "closeAvvio" << true;
    QTest::newRow("area window closed") << "closeCanoe" << false;
    QTest::newRow("change window closed") << "closeChange" << false;
    QTest::newRow("login closed by the desktop") << "closeLogin" << false;
}

void TestStartup::ending()
{
    QFETCH(QString, how);
    QFETCH(bool, ends);
    const QByteArray original = store();
    // how is captured by reference, so the lambda reads the current row's value each time
    // endsProgram runs it.
    const std::function<void()> action = [&] {
        if (how == "esci") {
            QTest::mouseClick(part<QPushButton>(frmPassword, "cmdEsci"), Qt::LeftButton);
        } else if (how == "imgEsci") {
            frmAvvio->show();
            // The start menu is shown first so its exit picture can receive the click.
            QTest::mouseClick(part<ClickablePicture>(frmAvvio, "imgEsci"), Qt::LeftButton);
        } else if (how == "closeAvvio") {
            frmAvvio->show();
            frmAvvio->close();
        } else if (how == "closeCanoe") {
            frmCanoe->show();
            frmCanoe->close();
        } else if (how == "closeChange") {
            frmCambiaPassword->show();
            frmCambiaPassword->close();
        } else {
            // The last branch covers closeLogin, where the login is closed as the desktop would
            // close it.
            frmPassword->close();
        }
    };
    // A longer wait is allowed when the program should end, and a shorter one when it should keep
    // running.
    QCOMPARE(endsProgram(action, ends ? 3000 : 300), ends);
    if (how == "esci") {
        QVERIFY(!frmPassword->isVisible());
        QVERIFY(!frmAvvio->isVisible());
    }
    // A login closed by the desktop is refused and stays visible.
    if (how == "closeLogin")
        QVERIFY(frmPassword->isVisible());
    // Ending writes nothing.
    QCOMPARE(store(), original);
    // No .ini file appears in the folder after any way of ending.
    QVERIFY(!m_program->folder.exists(QStringLiteral("Bagnolux.ini")));
}

// QTEST_MAIN supplies the application object and main, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
