// Tests of the lossless file-name conversion: bytes to QString and back.
// SPDX-License-Identifier: MIT
#include "platform/FileNames.h"

#include <QTest>

// Turns file names from bytes into QString and back and expects the same bytes again, whether or
// not they are valid UTF-8. Valid sequences read as normal text, and a stray byte becomes one
// escape character that the way back can recognise.
class TestFileNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void RoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("face.bmp");
        QTest::newRow("utf8-accents") << QByteArray("caf\xc3\xa9.bmp");
        QTest::newRow("utf8-four-bytes") << QByteArray("\xf0\x9f\x95\x90.wav");
        QTest::newRow("latin1-byte") << QByteArray("caf\xe9.bmp");
        QTest::newRow("lone-continuation") << QByteArray("a\x80z");
        // An overlong form of the slash. Read leniently it would come back as the one byte 2F, and
        // the name would have changed.
        QTest::newRow("overlong-slash") << QByteArray("\xc0\xaf");
        // These bytes would decode to 0xDC80, itself one of the escape characters. Accepting them
        // as text would make the way back write the single byte 80.
        QTest::newRow("encoded-surrogate") << QByteArray("\xed\xb2\x80");
        QTest::newRow("past-10ffff") << QByteArray("\xf4\x90\x80\x80");
        QTest::newRow("cut-sequence-at-end") << QByteArray("x\xe2\x82");
        QTest::newRow("nul-free-high-bytes") << QByteArray("\xff\xfe\xfd");
        QTest::newRow("empty") << QByteArray();
    }
    void RoundTrip() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(FileNameToBytes(FileNameFromBytes(bytes)), bytes);
    }

    void ValidUtf8ReadsAsText() {
        QCOMPARE(FileNameFromBytes("caf\xc3\xa9.bmp"), QStringLiteral(u"café.bmp"));
        QCOMPARE(FileNameToBytes(QStringLiteral(u"café.bmp")), QByteArray("caf\xc3\xa9.bmp"));
    }

    void StrayByteBecomesEscape() {
        // The hex escape ends at the dot. A letter from a to f straight after it would be read as
        // a further digit.
        const QString name = FileNameFromBytes("caf\xe9.bmp");
        QCOMPARE(name.size(), 8);
        // The escape is 0xDC00 plus the byte, so E9 gives 0xDCE9. It takes one place, which keeps
        // the name at 8 characters.
        QCOMPARE(name.at(3).unicode(), char16_t(0xDCE9));
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
