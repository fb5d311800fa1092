// The sound service: sound files and the warning sound, with a recorder that tests put in its
// place.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class TSoundService {
public:
    virtual ~TSoundService();
    // Returns at once; a new sound cuts off the one playing, and a file that cannot be played
    // is ignored without a word.
    virtual void PlayFile(const QString& fileName) = 0;
    // The desktop's warning sound where one can be had, else the display's beep.
    virtual void PlayExclamation() = 0;
};

// The service in use: the desktop's, unless one has been set.
TSoundService& Sounds();
// Puts service in place of the desktop's (not owned); nullptr puts the desktop's back.
void SetSoundService(TSoundService* service);
// The display's beep, the warning's last resort. It needs QApplication, so the widget layer puts
// it in place (UseApplicationBeep); until then a warning without a sound is silent.
void SetDisplayBeep(void (*beep)());

// What the player module offers. The module keeps one sound at a time, owned by the application.
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;
    virtual void Play(const QString& fileName) = 0;
};

#define TSoundPlayer_iid "org.pellarix.pxclock.TSoundPlayer/1"
Q_DECLARE_INTERFACE(TSoundPlayer, TSoundPlayer_iid)

// Plays through the player module, which is loaded with the first sound that can be played, so
// that Qt Multimedia and the audio libraries stay out of a clock that never makes a sound.
class TDesktopSoundService : public TSoundService {
public:
    // Looks for the module in moduleDirs, or, when none are given, in SoundModuleDirs().
    explicit TDesktopSoundService(QStringList moduleDirs = {});

    void PlayFile(const QString& fileName) override;
    void PlayExclamation() override;

    bool PlayerLoaded() const { return FPlayer != nullptr; }

private:
    TSoundPlayer* Player();

    QStringList FModuleDirs;
    bool FTriedLoading = false;
    TSoundPlayer* FPlayer = nullptr;
    // The file playing when its name could only be handed over open.
    QFile FHeld;
};

// Where the player module is looked for: beside the executable (the build tree), then in
// <prefix>/lib/pxclock/plugins for an installed <prefix>/bin/pxclock.
QStringList SoundModuleDirs();
// The file name of the player module.
QString SoundModuleName();
// The freedesktop sound-theme lookup: in theme, the themes it inherits and "freedesktop" last,
// the sound called name and then its shorter forms ("dialog-warning", then "dialog"), each as
// .oga, .ogg or .wav, under sounds/ in the data folders in order; empty when none is found.
QString FindThemeSound(const QString& name, const QString& theme, const QStringList& dataDirs);
// The sound theme the desktop has chosen (GTK's setting), else "freedesktop".
QString DesktopSoundTheme();
// The desktop theme's "dialog-warning" sound that the player can play, or empty.
QString DesktopWarningSound();

// Records what was asked for: "file:<name>" or "exclamation", in order. When it goes while it is
// the service in use, the desktop's service comes back.
class TSoundRecorder : public TSoundService {
public:
    ~TSoundRecorder() override;

    void PlayFile(const QString& fileName) override;
    void PlayExclamation() override;

    QStringList Calls;
};
