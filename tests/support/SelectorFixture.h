// Test helpers for the selectors: a private settings folder with a given PX.INI, a folder tree to
// list, the controls of the selectors and of the search progress found by their names, choosing
// an entry as a click does, and opening a selector with an answer that acts on it.
// SPDX-License-Identifier: MIT
#pragma once

#include "controls/KelSpeed.h"
#include "messages/DialogHook.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"
#include "selectors/SelectorCombo.h"
#include "selectors/SrchAll.h"
#include "support/DialogDriver.h"
#include "support/SettingsHome.h"
#include "widgets/FileViewer.h"
#include "widgets/Gauge.h"
#include "widgets/MultiImage.h"
#include "widgets/Panel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The shared settings home, with the settings file written and read as bytes.
class TSelectorSettingsHome : public TSettingsHome {
public:
    // The bytes are taken as UTF-8 and WriteSettings encodes them again, so valid UTF-8 reaches
    // the file unchanged, while bytes that are not UTF-8 would arrive as replacement characters. A
    // failed write ends the whole run, since a test without its settings would check the wrong
    // thing.
    void Write(const QByteArray& text) const {
        if (!WriteSettings(QString::fromUtf8(text)))
            qFatal("cannot write the settings fixture");
    }
    // Gives an empty array both for an empty settings file and for none, as ReadSettings does not
    // tell the two apart.
    QByteArray Read() const { return ReadSettings().toUtf8(); }
};

// A folder with the given files (paths relative to it, folders made on the way).
class TFolderFixture {
public:
    // Makes the files empty and in the order given. For "a/b.txt" the folder "a" has to come
    // first, because QFile::open makes no folders. The result of mkpath needs no check of its own:
    // without the folder the open fails and stops the run.
    explicit TFolderFixture(const QStringList& files = {}) {
        for (const QString& name : files) {
            const QString path = Root.filePath(name);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot make the folder fixture");
        }
    }
    QString Path() const { return Root.path(); }
    QString FilePath(const QString& name) const { return Root.filePath(name); }

private:
    // Removes the whole tree when the fixture ends, so paths from Path and FilePath hold only
    // while the fixture lives.
    QTemporaryDir Root;
};

// The controls both selectors share, found by their names.
struct TSelectorView {
    // Looks the controls up once, when the view is made. The pointers stay the dialog's, so a view
    // must not be used after its dialog has gone.
    explicit TSelectorView(const QDialog& dialog)
        : Panel1(Control<TPanel>(dialog, "Panel1"))
        , Label2(Control<QLabel>(dialog, "Label2"))
        , LocationList(Control<TSelectorCombo>(dialog, "LocationList"))
        , LocationBox(Control<QLineEdit>(dialog, "LocationBox"))
        , SplitBtnPanel(Control<TPanel>(dialog, "SplitBtnPanel"))
        , SplitVButton(Control<TKelSpeedButton>(dialog, "SplitVButton"))
        , SplitHButton(Control<TKelSpeedButton>(dialog, "SplitHButton"))
        , Panel2(Control<TPanel>(dialog, "Panel2"))
        , FName(Control<QLineEdit>(dialog, "FName"))
        , FilterList(Control<TSelectorCombo>(dialog, "FilterList"))
        , FilterBox(Control<QLineEdit>(dialog, "FilterBox"))
        , ShowDetail(Control<QCheckBox>(dialog, "ShowDetail"))
        , SearchAll(Control<QCheckBox>(dialog, "SearchAll"))
        , Preview(Control<QCheckBox>(dialog, "Preview"))
        , Panel5(Control<TPanel>(dialog, "Panel5"))
        , OkButton(Control<QPushButton>(dialog, "OkButton"))
        , CancelButton(Control<QPushButton>(dialog, "CancelButton"))
        , HelpButton(Control<QPushButton>(dialog, "HelpButton"))
        , MainPanel(Control<TPanel>(dialog, "MainPanel"))
        , FileListPanel(Control<TPanel>(dialog, "FileListPanel"))
        , HeaderPanel(Control<TPanel>(dialog, "HeaderPanel"))
        , Header(Control<THeader>(dialog, "Header"))
        , InvertPanel(Control<TPanel>(dialog, "InvertPanel"))
        , FileList(Control<TFileList>(dialog, "FileList"))
        , SplitterPanel(Control<TPanel>(dialog, "SplitterPanel"))
        , ViewerPanel(Control<TPanel>(dialog, "ViewerPanel")) {}

    TPanel* Panel1;
    QLabel* Label2;
    TSelectorCombo* LocationList;
    QLineEdit* LocationBox;
    TPanel* SplitBtnPanel;
    TKelSpeedButton* SplitVButton;
    TKelSpeedButton* SplitHButton;
    TPanel* Panel2;
    QLineEdit* FName;
    TSelectorCombo* FilterList;
    QLineEdit* FilterBox;
    QCheckBox* ShowDetail;
    QCheckBox* SearchAll;
    QCheckBox* Preview;
    TPanel* Panel5;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    TPanel* MainPanel;
    TPanel* FileListPanel;
    TPanel* HeaderPanel;
    THeader* Header;
    TPanel* InvertPanel;
    TFileList* FileList;
    TPanel* SplitterPanel;
    TPanel* ViewerPanel;
};

// Takes the file selector's own type, so that a view of the wrong dialog does not compile. Its
// invert button is looked up as "Invert" and the image selector's as "InvertButton", which is why
// neither is in the shared base.
struct TFileSelectorView : TSelectorView {
    explicit TFileSelectorView(const TFileSelectorDialog& dialog)
        : TSelectorView(dialog)
        , Invert(Control<TKelSpeedButton>(dialog, "Invert"))
        , FileViewer(Control<TOvcFileViewer>(dialog, "FileViewer")) {}

    TKelSpeedButton* Invert;
    TOvcFileViewer* FileViewer;
};

struct TImageSelectorView : TSelectorView {
    explicit TImageSelectorView(const TImageSelectorDialog& dialog)
        : TSelectorView(dialog)
        , InvertButton(Control<TKelSpeedButton>(dialog, "InvertButton"))
        , ImageViewer(Control<TPMultiImage>(dialog, "ImageViewer"))
        , ProgressPanel(Control<TPanel>(dialog, "ProgressPanel"))
        , KelSpeedButton1(Control<TKelSpeedButton>(dialog, "KelSpeedButton1"))
        , ProgressGauge(Control<TGauge>(dialog, "ProgressGauge")) {}

    TKelSpeedButton* InvertButton;
    TPMultiImage* ImageViewer;
    TPanel* ProgressPanel;
    TKelSpeedButton* KelSpeedButton1;
    TGauge* ProgressGauge;
};

// The search progress dialog's controls, found by their names.
struct TProgressView {
    explicit TProgressView(const QDialog& dialog)
        : Label1(Control<QLabel>(dialog, "Label1"))
        , Location(Control<TPanel>(dialog, "Location"))
        , Panel5(Control<TPanel>(dialog, "Panel5"))
        , FoundCount(Control<TPanel>(dialog, "FoundCount"))
        , CancelButton(Control<QPushButton>(dialog, "CancelButton")) {}

    QLabel* Label1;
    TPanel* Location;
    TPanel* Panel5;
    TPanel* FoundCount;
    QPushButton* CancelButton;
};

// Double-clicks the list's current entry, scrolled into view first.
inline void DoubleClickCurrent(TFileList& list) {
    // Needs a current entry. The scroll comes before visualRect, which gives the place in viewport
    // coordinates at that moment: asked earlier, it would give the place from before the scroll
    // and the click would miss.
    const QModelIndex item = list.model()->index(list.ItemIndex(), 0);
    list.scrollTo(item);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(item).center());
}

// Picks an entry of a closed combo box as a click in its drop-down does.
inline void Pick(QComboBox& combo, int index) {
    // Setting the index raises only the signals of a changed index. QComboBox keeps activated for
    // choices by the user, so it is emitted by hand, and also when the entry was already the
    // current one, as with a real click.
    combo.setCurrentIndex(index);
    Q_EMIT combo.activated(index);
}

// Casts the dialog that the hook hands over to the selector expected. Another kind of dialog ends
// the run, because going on would leave the reference without an object.
template <typename TDialog> TDialog& Shown(QDialog& dialog) {
    auto* selector = qobject_cast<TDialog*>(&dialog);
    if (!selector)
        qFatal("the dialog shown is not the selector");
    return *selector;
}

// The arguments and results of one SelectFile or SelectImage.
struct TSelectorCall {
    explicit TSelectorCall(const QString& directory = {}, const QString& mask = {},
                           const QString& fileName = {})
        : Directory(directory)
        , Mask(mask)
        , FileName(fileName) {}

    // A test sets these before the run and reads them after it, since the run functions pass the
    // fields themselves to the selector.
    QString Directory;
    QString Mask;
    QString FileName;
    bool AllowPreview = true;
    bool Result = false;
};

// Queues act as the answer and then opens the selector. The order matters: the answer has to be
// waiting when SelectFile shows its dialog. Result is set once SelectFile has returned, so act
// cannot read it yet.
inline void RunFileSelector(TSelectorCall& call, std::function<void(TFileSelectorDialog&)> act,
                            bool nameRequired = true) {
    TNextAnswer::Queue([act = std::move(act)](QDialog& dialog) {
        auto& selector = Shown<TFileSelectorDialog>(dialog);
        // Keyboard input and focus need an active window. When activation fails this only warns
        // and act still runs, so a later failure over focus has the warning beside it in the log.
        selector.activateWindow();
        if (!QTest::qWaitForWindowActive(&selector))
            qWarning("the selector did not become active");
        act(selector);
    });
    call.Result = SelectFile(QStringLiteral("Select Alarm Sound"), call.Directory, call.Mask,
                             call.FileName, call.AllowPreview, nameRequired);
}

// Works as RunFileSelector does, but calls act without waiting for the window to become active, so
// an act that depends on focus has to wait for it itself.
inline void RunImageSelector(TSelectorCall& call, std::function<void(TImageSelectorDialog&)> act) {
    TNextAnswer::Queue(
        [act = std::move(act)](QDialog& dialog) { act(Shown<TImageSelectorDialog>(dialog)); });
    call.Result = SelectImage(QStringLiteral("Select an Image"), call.Directory, call.Mask,
                              call.FileName, call.AllowPreview);
}

// Compares names exactly, case included, and gives the first match, or -1 when the list has no
// such entry.
inline int IndexOf(const TFileList& list, const QString& name) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.ItemName(i) == name)
            return i;
    return -1;
}

// Makes an entry current as a click of the user does, so the list raises OnChange.
inline void Choose(TFileList& list, const QString& name) {
    const int index = IndexOf(list, name);
    // A failed check here returns from Choose alone: the test is marked as failed, but its caller
    // goes on with the next statement.
    QVERIFY2(index >= 0, qPrintable(name));
    const QModelIndex item = list.model()->index(index, 0);
    list.scrollTo(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(item).center());
    // Shows that the click landed on the entry meant and not on a neighbour.
    QCOMPARE(list.ItemIndex(), index);
}
