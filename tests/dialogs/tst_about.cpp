// Tests of the About box: what ShowAbout puts in it, the two-line credits, the portrait, its
// results, and that it is gone, and errors reported, when ShowAbout returns.
// SPDX-License-Identifier: MIT
#include "controls/KelImage.h"
#include "controls/Label3d.h"
#include "dialogs/About.h"
#include "messages/DialogHook.h"
#include "messages/Errors.h"
#include "support/DialogDriver.h"
#include "widgets/CustomLabel.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace {

// What an answer saw in the About box.
struct TSeen {
    // Turns null when the box is destroyed, so a test can ask after ShowAbout returns whether the
    // box is gone without touching freed memory.
    QPointer<TAboutBox> Box;
    bool Visible = false;
    QString Caption;
    QString Title;
    QString Version;
    QString Date;
    QString Author;
    QSize TitleSize;
    QSize AuthorSize;
};

// Queues an answer that reads the box while ShowAbout is showing it. The answer keeps a reference
// to seen, so seen must still exist when the box opens; call this before ShowAbout, which does not
// return until the box is closed.
void QueueLook(TSeen& seen) {
    TNextAnswer::Queue([&seen](QDialog& dialog) {
        auto* box = qobject_cast<TAboutBox*>(&dialog);
        QVERIFY(box);
        seen.Box = box;
        seen.Visible = box->isVisible();
        seen.Caption = box->windowTitle();
        const auto* title = Control<TLabel3D>(*box, "ProgramTitle");
        const auto* author = Control<TCustomLabel>(*box, "ProgramAuthor");
        seen.Title = title->Caption();
        seen.Version = Control<TCustomLabel>(*box, "ProgramVersion")->Caption();
        seen.Date = Control<TCustomLabel>(*box, "ProgramDate")->Caption();
        seen.Author = author->Caption();
        seen.TitleSize = title->size();
        seen.AuthorSize = author->size();
        // The click closes the box, so it comes after the reads. The texts and sizes in seen are
        // copies and stay usable once the box is gone.
        Control<QPushButton>(*box, "OkButton")->click();
    });
}

// The size of text in font, with no breaking of its own.
QSize Measure(const QString& text, const TFont& font) {
    // DT_CALCRECT measures without drawing, so one pixel is enough to carry a canvas.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.TextRendering = trDesktop;
    canvas.Font = font;
    // Starts empty; DrawText widens it to the extent of the text, which is then the result.
    QRect rect(0, 0, 0, 0);
    canvas.DrawText(text, rect, DT_CALCRECT);
    return rect.size();
}

} // namespace

class TAboutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void FillsTheBox_data();
    void FillsTheBox();
    void CreditsLines_data();
    void CreditsLines();
    void Portrait();
    void Results_data();
    void Results();
    void ErrorsAreReported();
};

// QtTest calls this after each data row, also a failed one, so an unused answer cannot reach the
// next dialog. The sink of ErrorsAreReported refers to a local list of that test and must not stay
// installed after it.
void TAboutTest::cleanup() {
    TNextAnswer::Clear();
    SetErrorMessageSink({});
}

void TAboutTest::FillsTheBox_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("versionLine");

    QTest::newRow("the-clock's-call")
        << QStringLiteral("Pellarix Clock") << QStringLiteral("1.0.0")
        << QStringLiteral("About Pellarix Clock") << QStringLiteral("Version 1.0.0");
    // The prefixes stand even with nothing after them, trailing space included.
    QTest::newRow("empty-texts") << QString() << QString() << QStringLiteral("About ")
                                 << QStringLiteral("Version ");
    // The limit of 255 applies to the finished text, prefix included: "About " takes 6 characters
    // and leaves 249 of the 300 letters, "Version " takes 8 and leaves 247 digits.
    const QString longTitle(300, QLatin1Char('T'));
    QTest::newRow("long-texts-cut-at-255")
        << longTitle << QString(300, QLatin1Char('9'))
        << (QStringLiteral("About ") + longTitle).left(255)
        << (QStringLiteral("Version ") + QString(300, QLatin1Char('9'))).left(255);
}

void TAboutTest::FillsTheBox() {
    QFETCH(QString, title);
    QFETCH(QString, version);
    QFETCH(QString, caption);
    QFETCH(QString, versionLine);

    TSeen seen;
    QueueLook(seen);
    ShowAbout(title, version, QStringLiteral("22 December 2026"), QStringLiteral("Credits"));
    // Zero means that the queued answer was used. Had no box opened, seen would still hold its
    // defaults and the checks below would say little.
    QCOMPARE(TNextAnswer::Pending(), 0);
    QVERIFY(seen.Visible);
    QCOMPARE(seen.Caption, caption);
    // The title label has no prefix, so it keeps 255 letters where the caption keeps 249.
    QCOMPARE(seen.Title, title.left(255));
    QCOMPARE(seen.Version, versionLine);
    QCOMPARE(seen.Date, QStringLiteral("22 December 2026"));
    QCOMPARE(seen.Author, QStringLiteral("Credits"));
    // The title's label grows with the title.
    const TFont titleFont{QStringLiteral("MS Sans Serif"), -16, fsBold, clBtnFace};
    // With an empty title the label is expected to be as large as a single space, not to shrink to
    // nothing.
    QCOMPARE(seen.TitleSize,
             Measure(title.isEmpty() ? QStringLiteral(" ") : title.left(255), titleFont));
    // Freed once it closed.
    QVERIFY(seen.Box.isNull());
}

void TAboutTest::CreditsLines_data() {
    QTest::addColumn<QString>("author");
    QTest::addColumn<QStringList>("lines");

    const QStringList two{QStringLiteral("Written by us"), QStringLiteral("Help by them")};
    QTest::newRow("carriage-return-gives-two-lines")
        << QStringLiteral("Written by us\rHelp by them") << two;
    // The pair must count as one break. Taken as two, it would add an empty row and make the label
    // taller than the two rows expected.
    QTest::newRow("carriage-return-line-feed-gives-two-lines")
        << QStringLiteral("Written by us\r\nHelp by them") << two;
    QTest::newRow("line-feed-gives-two-lines")
        << QStringLiteral("Written by us\nHelp by them") << two;
    QTest::newRow("one-line") << QStringLiteral("Written by us, help by them")
                              << QStringList{QStringLiteral("Written by us, help by them")};
}

void TAboutTest::CreditsLines() {
    QFETCH(QString, author);
    QFETCH(QStringList, lines);

    TSeen seen;
    QueueLook(seen);
    ShowAbout(QStringLiteral("Pellarix Clock"), QStringLiteral("1.0.0"), QString(), author);
    // The label's text keeps the break characters it was given; how many lines they make shows in
    // the label's size, checked below.
    QCOMPARE(seen.Author, author);
    const TFont creditsFont{QStringLiteral("Arial"), -12, 0, clBtnText};
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, Measure(line, creditsFont).width());
    // One "X" for each expected line, so two lines measure as "X\nX". The height then depends on
    // the number of rows alone, and the width comes from the widest line.
    const QString rows = QStringList(lines.size(), QStringLiteral("X")).join(QLatin1Char('\n'));
    QCOMPARE(seen.AuthorSize, QSize(widest, Measure(rows, creditsFont).height()));
}

void TAboutTest::Portrait() {
    // The box is examined without being shown, so no answer has to be queued.
    const TAboutBox box;
    const auto* portrait = Control<TKelImage>(box, "KelImage1");
    QCOMPARE(portrait->pos(), QPoint(8, 41));
    QCOMPARE(portrait->size(), QSize(103, 156));
    QVERIFY(!portrait->Transparent());
    const TPicture& picture = portrait->Picture();
    QVERIFY(picture.IsBitmap());
    QCOMPARE(picture.Size(), QSize(103, 156));
    // An indexed bitmap of up to 256 colours, and more than a 16-colour one would hold.
    QVERIFY(picture.Palette().size() > 16);
    QVERIFY(picture.Palette().size() <= 256);
    // Nothing below the picture and the credits is cut off by the box.
    QVERIFY(Control<QPushButton>(box, "OkButton")->geometry().bottom() < TAboutBox::ClientHeight);
    QCOMPARE(box.width(), 369);
}

void TAboutTest::Results_data() {
    QTest::addColumn<bool>("clickOk");
    QTest::addColumn<int>("result");

    QTest::newRow("ok-gives-ok") << true << mrOk;
    // Closing a QDialog by its window rejects it, hence the cancel result.
    QTest::newRow("closing-gives-cancel") << false << mrCancel;
}

void TAboutTest::Results() {
    QFETCH(bool, clickOk);
    QFETCH(int, result);

    // The test owns this box and runs it itself, because the result is checked here directly and
    // not through ShowAbout.
    TAboutBox box;
    QVERIFY(Control<QPushButton>(box, "OkButton")->isDefault());
    QVERIFY(!Control<QPlainTextEdit>(box, "InfoMemo")->isEnabled());
    TNextAnswer::Queue([clickOk](QDialog& dialog) {
        if (clickOk)
            Control<QPushButton>(dialog, "OkButton")->click();
        else
            dialog.close();
    });
    QCOMPARE(ExecModal(box), result);
}

void TAboutTest::ErrorsAreReported() {
    QStringList messages;
    SetErrorMessageSink([&messages](const QString&, const QString& text) { messages << text; });
    QPointer<QDialog> shown;
    // The answer throws while the box is open. ShowAbout has to catch this, report the text and
    // return normally; an exception that got past it would end the test.
    TNextAnswer::Queue([&shown](QDialog& dialog) {
        shown = &dialog;
        throw std::runtime_error("The box broke");
    });
    ShowAbout(QStringLiteral("Pellarix Clock"), QStringLiteral("1.0.0"), QString(), QString());
    QCOMPARE(messages, QStringList{QStringLiteral("The box broke")});
    // A null pointer could also mean that no dialog ever opened. The message compared above rules
    // that out, since it comes from the answer that set the pointer.
    QVERIFY(shown.isNull());
}

QTEST_MAIN(TAboutTest)
#include "tst_about.moc"
