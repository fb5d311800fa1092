// Tests of the text file reader: line rules read in both directions, what is read, and the
// readable form of bytes that are not text.
// SPDX-License-Identifier: MIT
#include "platform/TextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The expected offsets in the tables are written in terms of this width, so they follow when it
// changes.
constexpr qint64 W = TTextFile::LineBreakWidth;

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. The fixture ends the whole program, because a test on
    // half a file would report a misleading result. The file is closed when the function returns,
    // so the reader finds the complete content.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// Every line start found by walking forward from the start of the file.
QList<qint64> ForwardStarts(const TTextFile& file) {
    QList<qint64> starts;
    // Ends only if NextLine moves forward at each step and returns at least Size() after the last
    // line. An empty file gives an empty list.
    for (qint64 start = 0; start < file.Size(); start = file.NextLine(start))
        starts << start;
    return starts;
}

} // namespace

// Most of these tests write a small file into a temporary folder and compare offsets or bytes read
// through TTextFile. Forward walking is checked against fixed tables first, then serves as the
// reference for walking back and for landing at an offset. The tests of ShowTextLine need no file,
// as it works on bytes alone.
class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void LineStarts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<qint64>>("starts");
        // An empty file has no line at all, rather than one empty line.
        QTest::newRow("empty") << QByteArray() << QList<qint64>{};
        QTest::newRow("no-line-feed") << QByteArray("abc") << QList<qint64>{0};
        QTest::newRow("line-feed-at-end-adds-no-line")
            << QByteArray("a\nbc\n") << QList<qint64>{0, 2};
        QTest::newRow("empty-lines") << QByteArray("\n\n\n") << QList<qint64>{0, 1, 2};
        QTest::newRow("crlf") << QByteArray("a\r\nb") << QList<qint64>{0, 3};
        // A line feed shortly before a multiple keeps the line whole across it.
        QTest::newRow("short-line-across-a-multiple")
            << QByteArray(W - 2, 'x') + "\n" + QByteArray(10, 'y') + "\n"
            << QList<qint64>{0, W - 1};
        // No line feed in the W bytes before 2W: broken there, then every W.
        QTest::newRow("long-line") << QByteArray(W - 1, 'x') + "\n" + QByteArray(3 * W, 'y')
                                   << QList<qint64>{0, W, 2 * W, 3 * W};
        // The last line starts at 3 * W and holds the remaining 5 bytes.
        QTest::newRow("zeros") << QByteArray(3 * W + 5, '\0') << QList<qint64>{0, W, 2 * W, 3 * W};
        // The break moves past the continuation bytes of the character that spans it.
        QTest::newRow("break-inside-utf8")
            << QByteArray(W - 1, 'x') + "\xe2\x82\xac" + QByteArray(W, 'y')
            << QList<qint64>{0, W + 2, 2 * W};
    }
    void LineStarts() {
        QFETCH(QByteArray, content);
        QFETCH(QList<qint64>, starts);
        QTemporaryDir dir;
        TTextFile file;
        QCOMPARE(file.Open(WriteFile(dir, "x.txt", content)), toOpened);
        // In break-inside-utf8 the character takes bytes W - 1 to W + 1, so the break due at W
        // lands on W + 2. The next one is at 2 * W and not at W + 2 + W: breaks are tied to
        // multiples in the file, not to the start of the line.
        QCOMPARE(ForwardStarts(file), starts);
    }

    // Walking back and landing anywhere must find the same lines as walking forward, for any
    // content: random lines, long runs, line feeds at and near the multiples, broken UTF-8.
    void BackwardAgreesWithForward() {
        // The fixed seed gives the same contents on every run, so a failure can be repeated.
        QRandomGenerator random(14);
        const QList<QByteArray> pieces = {"\n",
                                          "\r\n",
                                          "short line\n",
                                          "\xc3\xa9",
                                          "\xe2\x82\xac",
                                          "\xf0\x9f\x95\x90",
                                          "\x80",
                                          QByteArray(W - 1, 'a'),
                                          QByteArray(W + 3, 'b'),
                                          QByteArray(700, '\0')};
        for (int round = 0; round < 20; ++round) {
            QByteArray content;
            while (content.size() < 12 * W)
                content += pieces[random.bounded(int(pieces.size()))];
            QTemporaryDir dir;
            TTextFile file;
            QCOMPARE(file.Open(WriteFile(dir, "x.txt", content)), toOpened);
            const QList<qint64> starts = ForwardStarts(file);
            for (qsizetype i = 0; i < starts.size(); ++i) {
                const qint64 end = i + 1 < starts.size() ? starts[i + 1] : file.Size();
                // A line that starts one byte after a multiple is not broken at the next multiple,
                // because the line feed before it lies within the W bytes checked there. It can
                // run on to the multiple after that, almost 2 * W bytes. The 3 leaves room for a
                // break moved past the continuation bytes of one character.
                QVERIFY(end - starts[i] <= 2 * W + 3);
                if (i > 0)
                    QCOMPARE(file.PreviousLine(starts[i]), starts[i - 1]);
                // The first, middle and last byte of the line. The last one is often its line
                // feed, which belongs to the line it ends and not to the next.
                for (qint64 offset : {starts[i], (starts[i] + end) / 2, end - 1})
                    QCOMPARE(file.LineAt(offset), starts[i]);
            }
        }
    }

    void LineDropsItsEnd() {
        QTemporaryDir dir;
        TTextFile file;
        // "one" with its two end bytes takes offsets 0 to 4, so "two" starts at 5 and "three" at
        // 9.
        file.Open(WriteFile(dir, "x.txt", "one\r\ntwo\nthree\r"));
        QCOMPARE(file.Line(0), QByteArray("one"));
        QCOMPARE(file.Line(5), QByteArray("two"));
        // A carriage return without a line feed is part of the text.
        QCOMPARE(file.Line(9), QByteArray("three\r"));
    }

    // The first screen of a 4 GB file costs a few blocks, and so does its last screen.
    void SparseFileReadsOnlyWhatIsShown() {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "sparse.bin", QByteArray());
        // Resizing adds zeros without writing them, so the file needs hardly any disk space where
        // the file system supports holes. The cast comes before the shift because 4 << 30 does not
        // fit in an int.
        QVERIFY(QFile::resize(path, qint64(4) << 30));
        TTextFile file;
        QCOMPARE(file.Open(path), toOpened);
        QCOMPARE(file.Size(), qint64(4) << 30);
        qint64 start = 0;
        for (int row = 0; row < 50; ++row) {
            // Zeros hold no line feed, so every row is a full W bytes.
            QCOMPARE(file.Line(start), QByteArray(W, '\0'));
            start = file.NextLine(start);
        }
        QVERIFY2(file.BytesRead() <= 128 * 1024, qPrintable(QString::number(file.BytesRead())));
        qint64 last = file.LineAt(file.Size() - 1);
        for (int row = 0; row < 50; ++row)
            last = file.PreviousLine(last);
        // The line of the last byte starts at Size() - W, and fifty steps back from there give
        // Size() - 51 * W. This needs a file size that is a multiple of W.
        QCOMPARE(last, file.Size() - 51 * W);
        QVERIFY2(file.BytesRead() <= 256 * 1024, qPrintable(QString::number(file.BytesRead())));
    }

    void OnlyRegularFilesOpen() {
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
        // An ordinary blocking open of a fifo for reading waits until a writer comes, so a reader
        // that opened it that way would hang this test.
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        const QString socketPath = dir.filePath("socket");
        const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a small fixed array. The copy is cut to fit and ends with a zero, so the
        // path of the temporary folder has to be short enough, or the socket would get another
        // name than socketPath.
        qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(),
                 sizeof address.sun_path);
        // bind is what creates the socket's entry in the folder; nothing has to listen on it. A
        // plain open() of it fails with ENXIO, yet the result expected below is toNotRegular and
        // not toFailed.
        QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

        TTextFile file;
        for (const QString& path :
             {QString::fromUtf8(fifo), socketPath, dir.path(), QStringLiteral("/dev/zero")}) {
            QCOMPARE(file.Open(path), toNotRegular);
            QVERIFY(!file.IsOpen());
        }
        close(socketFd);
        QCOMPARE(file.Open(dir.filePath("missing")), toFailed);
        QCOMPARE(file.Error(), ENOENT);
        // "plain" is a regular file used as if it were a folder, which gives ENOTDIR instead of
        // ENOENT.
        QCOMPARE(file.Open(WriteFile(dir, "plain", "x") + "/below"), toFailed);
        QCOMPARE(file.Error(), ENOTDIR);
    }

    void NameThatIsNotUtf8Opens() {
        QTemporaryDir dir;
        const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.txt";
        // fopen takes the bytes of the name as they are. The byte E9 followed by a dot is not
        // valid UTF-8.
        FILE* stream = fopen(name.constData(), "w");
        QVERIFY(stream);
        fputs("text", stream);
        fclose(stream);
        TTextFile file;
        // The byte that is not UTF-8 travels in the QString as a lone low surrogate, 0xDC00 + 0xE9
        // = 0xDCE9, and Open has to turn it back into that one byte to find the file.
        QCOMPARE(file.Open(QString::fromUtf8(QFile::encodeName(dir.path())) +
                           QStringLiteral(u"/caf\xDCE9.txt")),
                 toOpened);
        QCOMPARE(file.Line(0), QByteArray("text"));
        // QTemporaryDir cannot remove a name that is not UTF-8.
        QCOMPARE(unlink(name.constData()), 0);
    }

    // The columns list has one entry for each byte, the column where its character starts, and a
    // last entry for the width of the whole line. Bytes of one character share a column.
    void Shown_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("expandTabs");
        QTest::addColumn<int>("tabSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<int>>("columns");
        QTest::newRow("plain") << QByteArray("ab") << true << 8 << "ab" << std::vector{0, 1, 2};
        QTest::newRow("tab-8") << QByteArray("a\tb") << true << 8 << "a       b"
                               << std::vector{0, 1, 8, 9};
        // Tab stops count columns, not bytes: é takes two bytes but one column, so the tab runs
        // from column 1 to 4 and becomes three spaces.
        QTest::newRow("tab-4-after-two-byte-char")
            << QByteArray("\xc3\xa9\tb") << true << 4 << QStringLiteral(u"é   b")
            << std::vector{0, 0, 1, 4, 5};
        QTest::newRow("tab-not-expanded")
            << QByteArray("a\tb") << false << 8 << "a b" << std::vector{0, 1, 2, 3};
        QTest::newRow("tab-size-0-is-8")
            << QByteArray("\t") << true << 0 << "        " << std::vector{0, 8};
        // The length is given because the first byte is zero, where a plain C string would end.
        // The letter after the caret is the byte with bit 0x40 flipped: 0x1b gives 0x5b, "[", and
        // 0x7f gives 0x3f, "?".
        QTest::newRow("controls") << QByteArray("\0\x1b\x7f", 3) << true << 8 << "^@^[^?"
                                  << std::vector{0, 2, 4, 6};
        // The literal is split because "\xffa" would be read as a single hex escape.
        QTest::newRow("not-utf8") << QByteArray("\xff"
                                                "a")
                                  << true << 8 << "<FF>a" << std::vector{0, 4, 5};
        // Each byte of an incomplete sequence is shown by itself, four columns apiece. A complete
        // character that is not drawn, as in the next row, gets one mark of eight columns shared
        // by all its bytes.
        QTest::newRow("cut-sequence")
            << QByteArray("\xe2\x82") << true << 8 << "<E2><82>" << std::vector{0, 4, 8};
        QTest::newRow("c1-control")
            << QByteArray("\xc2\x85") << true << 8 << "<U+0085>" << std::vector{0, 0, 8};
        // Drawn as it is, this character would reverse the order of the text after it.
        QTest::newRow("bidi-override")
            << QByteArray("\xe2\x80\xae") << true << 8 << "<U+202E>" << std::vector{0, 0, 0, 8};
        QTest::newRow("line-separator")
            << QByteArray("\xe2\x80\xa8") << true << 8 << "<U+2028>" << std::vector{0, 0, 0, 8};
        // No font draws these: a box would tell nothing of the bytes.
        QTest::newRow("private-use")
            << QByteArray("\xee\x80\x80") << true << 8 << "<U+E000>" << std::vector{0, 0, 0, 8};
        QTest::newRow("not-assigned")
            << QByteArray("\xcd\xb8") << true << 8 << "<U+0378>" << std::vector{0, 0, 8};
        // The character is a surrogate pair, two QChars in the text but one column, so columns are
        // not indexes into the text.
        QTest::newRow("four-byte-char-one-column")
            << QByteArray("\xf0\x9f\x95\x90x") << true << 8 << QStringLiteral(u"\U0001F550x")
            << std::vector{0, 0, 0, 0, 1, 2};
        // The mark takes no width, so its two bytes and the x after it all have column 1.
        QTest::newRow("combining-mark-no-column")
            << QByteArray("e\xcc\x81x") << true << 8 << QStringLiteral(u"e\u0301x")
            << std::vector{0, 1, 1, 1, 2};
    }
    void Shown() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, expandTabs);
        QFETCH(int, tabSize);
        QFETCH(QString, text);
        QFETCH(std::vector<int>, columns);
        const TShownLine shown = ShowTextLine(bytes, expandTabs, tabSize);
        QCOMPARE(shown.Text, text);
        QCOMPARE(shown.Columns, columns);
    }

    void ByteAtColumn() {
        // "é\tb" with tabs of 4: é at column 0, the tab 1 to 3, b at 4.
        const TShownLine shown = ShowTextLine("\xc3\xa9\tb", true, 4);
        // The columns of this line are 0, 0, 1, 4, 5. Column 3 lies inside the tab and gives its
        // byte, 2; column 0 gives the first byte of é and not the second. Columns outside the line
        // are held to its ends, so -1 gives 0 and 99 gives 4, the position after the last byte.
        const QList<std::pair<int, qsizetype>> cases = {{-1, 0}, {0, 0}, {1, 2}, {3, 2},
                                                        {4, 3},  {5, 4}, {99, 4}};
        for (const auto& [column, byte] : cases)
            QCOMPARE(shown.ByteAtColumn(column), byte);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
