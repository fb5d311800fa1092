// The metafile player: the records of a metafile drawn with QPainter in device pixels, with the
// drawing state, its object table and saved states.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Metafile.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

// The record functions the parser and the player know.
enum TRecordFunction : quint16 {
    mrEof = 0x0000,
    mrSaveDC = 0x001E,
    mrSetBkMode = 0x0102,
    mrSetPolyFillMode = 0x0106,
    mrRestoreDC = 0x0127,
    mrSelectObject = 0x012D,
    mrSetTextAlign = 0x012E,
    mrDibCreatePatternBrush = 0x0142,
    mrDeleteObject = 0x01F0,
    mrCreatePalette = 0x00F7,
    mrCreatePatternBrush = 0x01F9,
    mrSetBkColor = 0x0201,
    mrSetTextColor = 0x0209,
    mrSetWindowOrg = 0x020B,
    mrSetWindowExt = 0x020C,
    mrLineTo = 0x0213,
    mrMoveTo = 0x0214,
    mrCreatePenIndirect = 0x02FA,
    mrCreateFontIndirect = 0x02FB,
    mrCreateBrushIndirect = 0x02FC,
    mrPolygon = 0x0324,
    mrPolyline = 0x0325,
    mrEllipse = 0x0418,
    mrRectangle = 0x041B,
    mrTextOut = 0x0521,
    mrPolyPolygon = 0x0538,
    mrRoundRect = 0x061C,
    mrCreateRegion = 0x06FF,
    mrArc = 0x0817,
    mrPie = 0x081A,
    mrChord = 0x0830,
    mrDibBitBlt = 0x0940,
    mrExtTextOut = 0x0A32,
    mrDibStretchBlt = 0x0B41,
    mrStretchDib = 0x0F43,
};

// Draws the records, whose parameters lie in data, with the window at windowOrg and windowExt
// until the records set one, mapped onto target.
void PlayMetafileRecords(QPainter& painter, const QRect& target, QPoint windowOrg, QSize windowExt,
                         const QByteArray& data, const std::vector<TMetafile::TRecord>& records);
