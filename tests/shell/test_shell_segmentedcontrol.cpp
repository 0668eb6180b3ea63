/*
 * Tests for SegmentedControl that build segments of fixed or caption-derived width, lay them side
 * by side from x = 0 with sizeToFit, then drive them by mouse clicks at chosen points and by the
 * selection setters. They check the selection rules of the default mode, Many and AtMostOne, the
 * Pressed signal, captions and hit testing. Each test builds its own control, so nothing is shared
 * between them.
 */
#include "shell/segmentedcontrol.h"

#include <QSignalSpy>
#include <QTest>

class TestShellSegmentedControl : public QObject {
    Q_OBJECT
private slots:
    void selectsOne();
    void togglesEach();
    void selectsAtMostOne();
    void captionsChange();
    void fitsAndFindsSegments();
};

void TestShellSegmentedControl::selectsOne()
{
    SegmentedControl control;
    control.addSegment("A", 50, true);
    control.addSegment("B", 50);
    control.addSegment("C", 50);
    control.sizeToFit();
    QSignalSpy pressed(&control, &SegmentedControl::Pressed);
    // Three 50-wide segments span 0..49, 50..99 and 100..149, so x = 120 hits index 2.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(120, 10));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().first().toInt(), 2);
    QCOMPARE(control.selectedSegmentIndex(), 2);
    QVERIFY(!control.isSelected(0));
    // Pressing the selected segment keeps it selected.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(120, 10));
    QVERIFY(control.isSelected(2));
    // One segment cannot be switched off by itself; an index the control lacks changes nothing.
    control.setSelected(2, false);
    control.setSelectedSegmentIndex(7);
    control.setSelectedSegmentIndex(-1);
    QCOMPARE(control.selectedSegmentIndex(), 2);
    control.setSelected(1, true);
    QCOMPARE(control.selectedSegmentIndex(), 1);
    QVERIFY(!control.isSelected(2));
}

void TestShellSegmentedControl::togglesEach()
{
    // In Many mode a click toggles only its own segment and leaves the others as they are.
    SegmentedControl control(SegmentedControl::SelectionMode::Many);
    control.addSegment("Walls", 60);
    control.addSegment("Mirror", 60, true);
    control.addSegment("Path", 60);
    control.sizeToFit();
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(control.isSelected(0));
    QVERIFY(control.isSelected(1));
    // x = 70 lies in 60..119, the "Mirror" segment that started selected, so this click clears it.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(70, 10));
    QVERIFY(!control.isSelected(1));
    // With only segment 0 still on, the index reports 0; once none is on it reports -1.
    QCOMPARE(control.selectedSegmentIndex(), 0);
    control.setSelected(0, false);
    QCOMPARE(control.selectedSegmentIndex(), -1);
}

void TestShellSegmentedControl::selectsAtMostOne()
{
    SegmentedControl control(SegmentedControl::SelectionMode::AtMostOne);
    control.addSegment("Maze", 48, true);
    control.addSegment("Cat", 48);
    control.addSegment("Mouse", 48);
    control.sizeToFit();
    // x = 60 lies in 48..95, segment 1, which takes the selection from segment 0.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(control.selectedSegmentIndex(), 1);
    QVERIFY(!control.isSelected(0));
    // Pressing the selected segment switches it off: none is selected.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(control.selectedSegmentIndex(), -1);
    control.setSelected(2, true);
    // In AtMostOne mode, turning on segment 0 clears segment 2.
    control.setSelected(0, true);
    QCOMPARE(control.selectedSegmentIndex(), 0);
    QVERIFY(!control.isSelected(2));
    control.setSelected(0, false);
    QCOMPARE(control.selectedSegmentIndex(), -1);
}

void TestShellSegmentedControl::captionsChange()
{
    SegmentedControl control(SegmentedControl::SelectionMode::Many);
    control.addSegment("Edit Mode", 120, true);
    control.addSegment("Short");
    // A segment added without a width takes its width from its caption, so a longer caption must
    // widen it.
    const int shortWidth = control.effectiveWidth(1);
    control.setCaption(0, "View Mode");
    control.setCaption(1, "A much longer caption");
    // Index 2 does not exist, so this call must change nothing; segmentCount staying 2 confirms
    // it.
    control.setCaption(2, "No such segment");
    QCOMPARE(control.caption(0), QStringLiteral("View Mode"));
    QCOMPARE(control.effectiveWidth(0), 120);  // a width of its own stays
    QVERIFY(control.effectiveWidth(1) > shortWidth);
    QCOMPARE(control.segmentCount(), 2);
    QVERIFY(control.isSelected(0));
}

void TestShellSegmentedControl::fitsAndFindsSegments()
{
    SegmentedControl control;
    control.addSegment("Wide", 100);
    control.addSegment("Caption decides");
    const int natural = control.effectiveWidth(1);
    // The natural width is more than the bare text advance, so padding is added around the
    // caption.
    QVERIFY(natural > control.fontMetrics().horizontalAdvance("Caption decides"));
    control.sizeToFit();
    QCOMPARE(control.width(), 100 + natural);
    QCOMPARE(control.segmentAt(QPoint(99, 5)), 0);
    QCOMPARE(control.segmentAt(QPoint(100, 5)), 1);
    // x = 100 + natural is one past the last pixel of segment 1, so no segment is found.
    QCOMPARE(control.segmentAt(QPoint(100 + natural, 5)), -1);
    QCOMPARE(control.selectedSegmentIndex(), -1);
    QSignalSpy pressed(&control, &SegmentedControl::Pressed);
    // A click 3 pixels past the right edge hits no segment and must emit no Pressed.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(100 + natural + 3, 5));
    QCOMPARE(pressed.size(), 0);
}

QTEST_MAIN(TestShellSegmentedControl)
#include "test_shell_segmentedcontrol.moc"
