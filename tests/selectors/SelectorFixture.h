// Test helpers for the selectors: a private settings folder with a given PX.INI, a folder tree to
// list, and opening a selector with an answer that acts on it.
#pragma once

#include "common/DialogHook.h"
#include "selectors/Filesel.h"
#include "selectors/Imagesel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Points the settings at a temporary folder for as long as it lives.
class TSelectorSettingsHome {
public:
    TSelectorSettingsHome() { qputenv("XDG_CONFIG_HOME", Home.path().toLocal8Bit()); }
    QString FileName() const { return Home.filePath(QStringLiteral("pellarix/PX.INI")); }
    void Write(const QByteArray& text) const {
        QDir().mkpath(Home.filePath(QStringLiteral("pellarix")));
        QFile file(FileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(text) != text.size())
            qFatal("cannot write the settings fixture");
    }
    QByteArray Read() const {
        QFile file(FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir Home;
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
