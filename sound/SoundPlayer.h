// The sound player module: plays sound files through Qt Multimedia.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Sound.h"

#include <QObject>
#include <QPointer>

class QMediaPlayer;

class TSoundPlayerModule : public QObject, public TSoundPlayer {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TSoundPlayer_iid)
    Q_INTERFACES(TSoundPlayer)

public:
    void Play(const QString& fileName) override;

private:
    QPointer<QMediaPlayer> FPlayer;
};
