#include "platform/appearance.h"
#include "platform/clickablepicture.h"
#include "platform/focusglow.h"
#include "platform/keyhooks.h"
#include "platform/statushints.h"
#include "platform/textlink.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The small building blocks every window uses, checked as a user meets them.
class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::init(); }
    void pictures_areCompiledIn();
    void focusGlow_followsTheHandlers();
    void textLink_isOrangeOnlyWhileHeld();
    void statusHints_writeOnMoveAndBlankOverBackground();
    void statusHints_moveOverComponentIsNotBlankedByItsBackground();
    void keyHooks_returnRunsHandlerInsteadOfKey();
    void clickablePicture_releaseOutsideIsNoClick();
};

void TestWidgets::pictures_areCompiledIn()
{
    QVERIFY(QFile::exists(QStringLiteral(":/pictures/bagnolux.svg")));
}

void TestWidgets::focusGlow_followsTheHandlers()
{
    QLineEdit edit;
    auto *glow = new FocusGlow(&edit, QStringLiteral("effCliente"));
    QCOMPARE(edit.graphicsEffect(), glow);
    QCOMPARE(edit.findChild<FocusGlow *>(QStringLiteral("effCliente")), glow);
    QVERIFY(!glow->isLit());
    QCOMPARE(glow->softness(), 0.0);
    glow->setLit(true);
    QCOMPARE(glow->opacity(), 1.0);
    QCOMPARE(glow->softness(), 0.5);
    glow->setLit(false);
    QCOMPARE(glow->opacity(), 0.0);
}

void TestWidgets::textLink_isOrangeOnlyWhileHeld()
{
    QWidget window;
    auto *link = new TextLink(&window);
    auto *icon = new ClickablePicture(&window);
    link->resize(100, 20);
    icon->resize(20, 20);
    link->tieIcon(icon);
    window.show();
    QSignalSpy clicks(link, &ClickablePicture::clicked);
    QCOMPARE(link->currentColour(), QColor(0x00, 0x00, 0x8B));
    QTest::mousePress(link, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(link, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0x00, 0x00, 0x8B));
    QCOMPARE(clicks.count(), 1);
    QTest::mousePress(icon, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0xFF, 0xA5, 0x00));
    QTest::mouseRelease(icon, Qt::LeftButton);
    QCOMPARE(link->currentColour(), QColor(0x00, 0x00, 0x8B));
}

void TestWidgets::statusHints_writeOnMoveAndBlankOverBackground()
{
    QWidget window;
    auto *status = new QLabel(&window);
    auto *item = new QLabel(&window);
    auto *background = new QWidget(&window);
    StatusHints hints(status);
    hints.add(item, QStringLiteral("Ricarica i dati relativi ai noleggi in corso."));
    hints.blankOver(background);
    window.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item, &move);
    QCOMPARE(status->text(), QStringLiteral("Ricarica i dati relativi ai noleggi in corso."));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(background, &enter);
    QCOMPARE(status->text(), QString());
}

void TestWidgets::statusHints_moveOverComponentIsNotBlankedByItsBackground()
{
    QWidget window;
    window.resize(200, 200);
    auto *status = new QLabel(&window);
    status->setGeometry(0, 180, 200, 20);
    auto *panel = new QWidget(&window);
    panel->setGeometry(0, 0, 200, 170);
    auto *item = new QLabel(QStringLiteral("7"), panel);
    item->setGeometry(20, 20, 60, 40);
    StatusHints hints(status);
    hints.blankOver(&window);
    hints.blankOver(panel);
    hints.add(item, QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 7."));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(item, QPoint(10, 10));
    QTest::mouseMove(item, QPoint(12, 12));
    QTRY_COMPARE(status->text(), QStringLiteral("Registra il noleggio o la riconsegna dell'ombrellone n. 7."));
    QTest::mouseMove(panel, QPoint(150, 150));
    QTRY_COMPARE(status->text(), QString());
}

void TestWidgets::keyHooks_returnRunsHandlerInsteadOfKey()
{
    QLineEdit edit;
    int returns = 0;
    int keyUps = 0;
    KeyHooks::onReturn(&edit, [&] { ++returns; });
    KeyHooks::onKeyUp(&edit, [&] { ++keyUps; });
    QSignalSpy returnPressed(&edit, &QLineEdit::returnPressed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
    QTest::keyClicks(&edit, "ab");
    QCOMPARE(returns, 2);
    QCOMPARE(returnPressed.count(), 0);
    QCOMPARE(edit.text(), QStringLiteral("ab"));
    QVERIFY(keyUps >= 2);
}

void TestWidgets::clickablePicture_releaseOutsideIsNoClick()
{
    ClickablePicture picture;
    picture.resize(40, 40);
    picture.show();
    QSignalSpy clicks(&picture, &ClickablePicture::clicked);
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
