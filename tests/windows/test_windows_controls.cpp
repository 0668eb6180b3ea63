/*
 * Qt Test cases for the two desktop controls, run against a TestPlatform whose fakes record every
 * address handed to the opener and every message shown. For trevio_desktopLabel they check that
 * Opening is raised once, at the first show, after the txtColor and showUnderline settings are
 * applied. They also check that a press opens url before MouseDown is raised. For
 * trevio_desktopImageViewer they check that Opening is never raised and that the picture is drawn
 * at its own size, centred, with or without autoFit.
 */
#include "platform/testing/doubles.h"
#include "windows/trevio_controls.h"

#include <QSignalSpy>
#include <QTest>

class TestWindowsControls : public QObject {
    Q_OBJECT
private slots:
    void labelAtItsDefaults();
    void labelOpeningAppliesItsSettingsThenRaisesOpening();
    void labelOpensOnceAndOnItsFirstShow();
    void pressOpensTheAddressThenRaisesMouseDown_data();
    void pressOpensTheAddressThenRaisesMouseDown();
    void imageViewerNeverRaisesOpening();
    void imageViewerShowsThePictureWhateverAutoFit();
};

void TestWindowsControls::labelAtItsDefaults()
{
    // Created before the label so that the press below is recorded in fakes.urls.
    platform::testing::TestPlatform fakes;
    trevio_desktopLabel label;
    label.setText(QStringLiteral("link"));
    label.Event_Opening();
    QCOMPARE(label.textColor(), QColor(0, 0, 0));
    QVERIFY(!label.font().underline());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    // With url never set, the press still hands an empty QUrl to the opener, and Event_MouseDown
    // returns false.
    QVERIFY(!label.Event_MouseDown(3, 4));
    QCOMPARE(fakes.urls.opened, QList<QUrl>{QUrl()});
}

void TestWindowsControls::labelOpeningAppliesItsSettingsThenRaisesOpening()
{
    trevio_desktopLabel label;
    label.txtColor = QColor(0, 0, 0xFF);
    label.showUnderline = true;
    QColor seen;
    bool underlined = false;
    // The holding window's handler runs after the settings and may change them.
    connect(&label, &trevio_desktopLabel::Opening, &label, [&](trevio_desktopLabel *opened) {
        QCOMPARE(opened, &label);
        seen = opened->textColor();
        underlined = opened->font().underline();
        opened->setTextColor(QColor(0, 0, 0));
    });
    label.Event_Opening();
    QCOMPARE(seen, QColor(0, 0, 0xFF));
    QVERIFY(underlined);
    // The handler's black replaces the blue setting, which shows the settings were applied before
    // Opening was raised.
    QCOMPARE(label.textColor(), QColor(0, 0, 0));
    // Later changes of the settings have no effect.
    label.txtColor = QColor(0xFF, 0, 0);
    // A second Event_Opening neither applies txtColor again nor undoes the handler's change.
    label.Event_Opening();
    QCOMPARE(label.textColor(), QColor(0, 0, 0));
}

void TestWindowsControls::labelOpensOnceAndOnItsFirstShow()
{
    trevio_desktopLabel label;
    label.txtColor = QColor(0x12, 0x34, 0x56);
    QSignalSpy opening(&label, &trevio_desktopLabel::Opening);
    QVERIFY(!label.hasOpened());
    // Only the show raises Opening here, because Event_Opening has not been called yet.
    label.show();
    QVERIFY(label.hasOpened());
    QCOMPARE(label.textColor(), QColor(0x12, 0x34, 0x56));
    label.hide();
    label.show();
    label.Event_Opening();
    // Neither hide then show nor an explicit Event_Opening after the first show raises the signal
    // again.
    QCOMPARE(opening.size(), 1);
}

void TestWindowsControls::pressOpensTheAddressThenRaisesMouseDown_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::newRow("page opens") << "https://www.example.com/about.htm" << true;
    // The fake opener reports failure, yet the same address is expected to be recorded and no
    // message to be shown.
    QTest::newRow("opening fails") << "https://www.example.com/about.htm" << false;
    // The malformed string still reaches the opener as QUrl(url), whatever QUrl makes of it.
    QTest::newRow("malformed address") << "ht!tp:// nothing" << true;
}

void TestWindowsControls::pressOpensTheAddressThenRaisesMouseDown()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    platform::testing::TestPlatform fakes;
    fakes.urls.result = opened;
    trevio_desktopLabel label;
    label.resize(100, 20);
    label.url = url;
    // This stays at -1 only if MouseDown is never raised. The handler stores how many addresses
    // were opened when it ran, so a value of 1 proves the opening came first.
    qsizetype openedBeforeMouseDown = -1;
    connect(&label, &trevio_desktopLabel::MouseDown, &label,
            [&](trevio_desktopLabel *) { openedBeforeMouseDown = fakes.urls.opened.size(); });
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(fakes.urls.opened, QList<QUrl>{QUrl(url)});
    QCOMPARE(openedBeforeMouseDown, qsizetype(1));
    // The url is read at every press.
    label.url = QStringLiteral("https://www.example.com/other.htm");
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(fakes.urls.opened.last(), QUrl(label.url));
    // Neither a failed opening nor a malformed address leads to a shown message.
    QVERIFY(fakes.messages.texts.isEmpty());
}

void TestWindowsControls::imageViewerNeverRaisesOpening()
{
    trevio_desktopImageViewer viewer;
    QSignalSpy opening(&viewer, &trevio_desktopImageViewer::Opening);
    viewer.Event_Opening();
    viewer.show();
    // Both the explicit Event_Opening and the first show leave the spy empty.
    QCOMPARE(opening.size(), 0);
    QVERIFY(!viewer.autoFit);
}

void TestWindowsControls::imageViewerShowsThePictureWhateverAutoFit()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0x40, 0x20));
    QImage shots[2];
    for (bool fit : {false, true}) {
        trevio_desktopImageViewer viewer;
        viewer.resize(100, 80);
        viewer.autoFit = fit;
        viewer.setImage(picture);
        QCOMPARE(viewer.image(), picture);
        // grab renders the viewer at 100 by 80, and index 0 holds the shot taken with autoFit
        // false.
        shots[fit ? 1 : 0] = viewer.grab().toImage();
    }
    QCOMPARE(shots[0], shots[1]);
    // At its own size, in the middle of the viewer.
    QCOMPARE(shots[0].pixelColor(50, 40), QColor(0xC0, 0x40, 0x20));
    QVERIFY(shots[0].pixelColor(5, 5) != QColor(0xC0, 0x40, 0x20));
    trevio_desktopImageViewer empty;
    // A null QImage leaves the viewer with a null pixmap.
    empty.setImage(QImage());
    QVERIFY(empty.pixmap().isNull());
}

QTEST_MAIN(TestWindowsControls)
#include "test_windows_controls.moc"
