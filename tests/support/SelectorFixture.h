// Test helpers for the selectors: a private settings folder with a given PX.INI, a folder tree to
// list, choosing an entry as a click does, and opening a selector with an answer that acts on it.
// SPDX-License-Identifier: MIT
#pragma once

#include "messages/DialogHook.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"
#include "support/SettingsHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The shared settings home, with the settings file written and read as bytes.
class TSelectorSettingsHome : public TSettingsHome {
public:
    void Write(const QByteArray& text) const {
        if (!WriteSettings(QString::fromUtf8(text)))
            qFatal("cannot write the settings fixture");
    }
    QByteArray Read() const { return ReadSettings().toUtf8(); }
};

// A folder with the given files (paths relative to it, folders made on the way).
class TFolderFixture {
public:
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
    QTemporaryDir Root;
};

// Picks an entry of a closed combo box as a click in its drop-down does.
inline void Pick(QComboBox& combo, int index) {
    combo.setCurrentIndex(index);
    Q_EMIT combo.activated(index);
}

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

    QString Directory;
    QString Mask;
    QString FileName;
    bool AllowPreview = true;
    bool Result = false;
};

inline void RunFileSelector(TSelectorCall& call, std::function<void(TFileSelectorDialog&)> act,
                            bool nameRequired = true) {
    TNextAnswer::Queue([act = std::move(act)](QDialog& dialog) {
        auto& selector = Shown<TFileSelectorDialog>(dialog);
        selector.activateWindow();
        if (!QTest::qWaitForWindowActive(&selector))
            qWarning("the selector did not become active");
        act(selector);
    });
    call.Result = SelectFile(QStringLiteral("Select Alarm Sound"), call.Directory, call.Mask,
                             call.FileName, call.AllowPreview, nameRequired);
}

inline void RunImageSelector(TSelectorCall& call, std::function<void(TImageSelectorDialog&)> act) {
    TNextAnswer::Queue(
        [act = std::move(act)](QDialog& dialog) { act(Shown<TImageSelectorDialog>(dialog)); });
    call.Result = SelectImage(QStringLiteral("Select an Image"), call.Directory, call.Mask,
                              call.FileName, call.AllowPreview);
}

inline int IndexOf(const TFileList& list, const QString& name) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.ItemName(i) == name)
            return i;
    return -1;
}

// Makes an entry current as a click of the user does, so the list raises OnChange.
inline void Choose(TFileList& list, const QString& name) {
    const int index = IndexOf(list, name);
    QVERIFY2(index >= 0, qPrintable(name));
    const QModelIndex item = list.model()->index(index, 0);
    list.scrollTo(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(item).center());
    QCOMPARE(list.ItemIndex(), index);
}
