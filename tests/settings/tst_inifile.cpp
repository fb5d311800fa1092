// Tests of the settings file object: reading rules, where writes land, what survives, and failures.
// SPDX-License-Identifier: MIT
#include "platform/Exceptions.h"
#include "platform/FileNames.h"
#include "settings/IniFile.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks a settings file object against real files in a temporary directory, mostly byte for byte.
// The tables give the bytes to start from, the names or edits to use and the result to expect; the
// test function of the same name puts the bytes at Path, runs a TIniFile over them and compares.
// Edits are plain values, so a row can list several, and Apply replays them through the object in
// order. Reads on the same object see an edit before it is saved, UpdateFile merges the edits into
// the file on disk, and edits stay pending when it throws. Later tests cover file names, refused
// names, failures, locking, links and permissions.
enum TEditKind { ekWrite, ekDelete, ekErase };

// One change as data. Key and Value stay empty for ekErase, and Value stays empty for ekDelete;
// Apply does not look at the fields a kind has no use for.
struct TEdit {
    TEditKind Kind;
    QString Section;
    QString Key;
    QString Value;
};

// Names pass through untouched, so the row that writes " Clock " and " Style " tests the trimming
// in TIniFile and not something done here.
TEdit Write(const QString& section, const QString& key, const QString& value) {
    return {ekWrite, section, key, value};
}
TEdit Delete(const QString& section, const QString& key) {
    return {ekDelete, section, key, {}};
}
TEdit Erase(const QString& section) {
    return {ekErase, section, {}, {}};
}

// Makes the edits on the object but does not save them: the caller still has to call UpdateFile.
// Order counts, as a later edit can undo an earlier one.
void Apply(TIniFile& file, const QList<TEdit>& edits) {
    for (const TEdit& edit : edits) {
        switch (edit.Kind) {
        case ekWrite:
            file.WriteString(edit.Section, edit.Key, edit.Value);
            break;
        case ekDelete:
            file.DeleteKey(edit.Section, edit.Key);
            break;
        case ekErase:
            file.EraseSection(edit.Section);
            break;
        }
    }
}

// Gives the bytes that system calls expect for a path. The callers use constData() on the
// temporary within one call; a pointer kept longer would dangle.
QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// A file that cannot be opened gives the same result as an empty one, so tests that care about the
// difference also ask QFile::exists.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A null content means no file.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    // QByteArray() is null, while QByteArray("") is empty but not null and does create a file of
    // no bytes. The rows new-file and empty-file differ in just this.
    if (bytes.isNull())
        return;
    QFile file(path);
    // A failed check here marks the test as failed but returns from this helper alone; the calling
    // test runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Uses lstat, so a symbolic link is described itself and not its target. The struct starts zeroed
// and the call's result is not looked at, so a path that cannot be reached gives mode 0, which is
// no file type at all, and inode 0.
struct stat StatOf(const QString& path) {
    struct stat info {};
    ::lstat(Native(path).constData(), &info);
    return info;
}

// The message of the Exception that action throws; empty when it throws none.
QString FailureOf(const std::function<void()>& action) {
    // Other exception types pass through and fail the test. An Exception with an empty message
    // would look like no exception, so callers compare the text or require it not to be empty.
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QString();
}

} // namespace

// Lets a list of edits travel through the QVariant cells of a test table. It has to stand at
// global scope, after TEdit and ahead of the addColumn call that uses the type.
Q_DECLARE_METATYPE(QList<TEdit>)

class TestIniFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Directory;
    // The settings file of the running test, inside Directory. init sets the name without creating
    // the file, so a test that writes nothing first starts with a missing file.
    QString Path;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a table. Assigning the
    // new directory destroys the previous one and its contents, so no file, lock or link carries
    // over.
    void init() {
        Directory = std::make_unique<QTemporaryDir>();
        QVERIFY(Directory->isValid());
        Path = Directory->filePath(QStringLiteral("PX.INI"));
    }

    // The test passes "default" as the fallback, so a row that expects that word says the key must
    // not be found. This keeps a missing key apart from a key with an empty value, which expects
    // an empty string.
    void reading_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString clock = QStringLiteral("Clock");
        const QString none = QStringLiteral("default");
        QTest::newRow("section-without-case") << QByteArray("[clock]\nA=1\n") << clock << "A"
                                              << "1";
        QTest::newRow("key-without-case") << QByteArray("[Clock]\nSTYLE=1\n") << clock << "style"
                                          << "1";
        // Blanks and tabs go from the outside of the section name, the key and the value, but the
        // two blanks between the words stay.
        QTest::newRow("blanks-around-names-and-values")
            << QByteArray("  [ Clock ]  \n\t Alarm Message \t=  two  words \t\n") << clock
            << "Alarm Message"
            << "two  words";
        QTest::newRow("names-asked-with-blanks") << QByteArray("[Clock]\nA=1\n") << " Clock "
                                                 << " A "
                                                 << "1";
        // Quotes protect the blanks inside them from trimming. They are removed when the same
        // quote character, double or single, stands at both ends of the value; quotes further in
        // are left alone, as the next rows show.
        QTest::newRow("quotes-removed") << QByteArray("[Clock]\nA=\" padded \"\n") << clock << "A"
                                        << " padded ";
        QTest::newRow("inner-quotes-kept")
            << QByteArray("[Clock]\nA=say \"hi\" now\n") << clock << "A"
            << "say \"hi\" now";
        QTest::newRow("single-quotes-removed")
            << QByteArray("[Clock]\nA=' padded '\n") << clock << "A"
            << " padded ";
        QTest::newRow("mixed-quotes-kept") << QByteArray("[Clock]\nA=\"x'\n") << clock << "A"
                                           << "\"x'";
        // The one character is both the first and the last of the value, so a test of the two ends
        // alone would take it for a pair. A pair needs at least two characters.
        QTest::newRow("lone-quote-kept") << QByteArray("[Clock]\nA=\"\n") << clock << "A"
                                         << "\"";
        QTest::newRow("first-duplicate-wins") << QByteArray("[Clock]\nA=1\na=2\n") << clock << "A"
                                              << "1";
        // Blocks with the same name, compared without case, read as one section, even with another
        // section between them. B is found in the second block; where both blocks have the key,
        // the row first-block-wins expects the earlier one.
        QTest::newRow("key-only-in-second-block-read")
            << QByteArray("[Clock]\nA=1\n[Other]\n[CLOCK]\nB=2\n") << clock << "B"
            << "2";
        QTest::newRow("first-block-wins")
            << QByteArray("[Clock]\nA=1\n[CLOCK]\nA=2\n") << clock << "A"
            << "1";
        QTest::newRow("section-only-in-second-block-position")
            << QByteArray("[Other]\nA=1\n[Clock]\nA=2\n") << clock << "A"
            << "2";
        QTest::newRow("other-section-not-read")
            << QByteArray("[Other]\nA=1\n[Clock]\n") << clock << "A" << none;
        QTest::newRow("key-before-sections-not-read")
            << QByteArray("A=1\n[Clock]\n") << clock << "A" << none;
        QTest::newRow("comments-are-not-keys")
            << QByteArray("[Clock]\n;A=1\n  #A=2\n") << clock << "A" << none;
        // Without its closing bracket the line opens no section, so A still belongs to Clock.
        QTest::newRow("unclosed-header-is-no-header")
            << QByteArray("[Clock]\n[Other\nA=1\n") << clock << "A"
            << "1";
        QTest::newRow("empty-value-is-a-value") << QByteArray("[Clock]\nA=\n") << clock << "A"
                                                << "";
        QTest::newRow("equals-sign-in-value") << QByteArray("[Clock]\nA=b=c\n") << clock << "A"
                                              << "b=c";
        QTest::newRow("crlf") << QByteArray("[Clock]\r\nA=1\r\n") << clock << "A"
                              << "1";
        QTest::newRow("cr-only-line-ends") << QByteArray("[Clock]\rA=1\rB=2\r") << clock << "B"
                                           << "2";
        // The value must come back without either carriage return. The same bytes are used in the
        // writing table, where they matter for what follows the line.
        QTest::newRow("stray-cr-before-crlf")
            << QByteArray("[Clock]\r\nWindowPos=200,300\r\r\nB=2\r\n") << clock << "WindowPos"
            << "200,300";
        // The length is passed because the bytes contain a NUL, at which the constructor without a
        // length would stop. The value ends at that NUL, so " 34" is not part of it.
        QTest::newRow("nul-ends-a-value") << QByteArray("[Clock]\nA=12\0 34\n", 18) << clock << "A"
                                          << "12";
        QTest::newRow("nul-ends-a-header")
            << QByteArray("[Clock]\0[Other]\nA=1\n", 22) << clock << "A"
            << "1";
        // Neither the byte order mark in front nor the text after the closing bracket keeps the
        // line from being a header, even though the lone \xe9 bytes are not valid UTF-8.
        QTest::newRow("header-with-bom-and-latin1-byte")
            << QByteArray("\xef\xbb\xbf[Clock] \xe9t\xe9\nA=1\n") << clock << "A"
            << "1";
        // The name is UTF-8 and the value is not, on the same line. Both have to come out right,
        // so one encoding for the whole line will not do: read as Latin-1 throughout, the name
        // would no longer match.
        QTest::newRow("key-line-with-latin1-value-and-utf8-name")
            << QByteArray("[Clock]\nZ\xc3\xbcrich=caf\xe9\n") << clock
            << QStringLiteral("Z\u00fcrich") << QStringLiteral("caf\u00e9");
        QTest::newRow("no-final-newline") << QByteArray("[Clock]\nA=1") << clock << "A"
                                          << "1";
        QTest::newRow("byte-order-mark") << QByteArray("\xef\xbb\xbf[Clock]\nA=1\n") << clock << "A"
                                         << "1";
        QTest::newRow("utf8") << QByteArray("[Clock]\nA=Caf\xc3\xa9\n") << clock << "A"
                              << QStringLiteral("Caf\u00e9");
        // A lone \xe9 is not valid UTF-8, so the value is read as Latin-1 and gives the same text
        // as the two bytes \xc3\xa9 in the row above.
        QTest::newRow("latin1") << QByteArray("[Clock]\nA=Caf\xe9\n") << clock << "A"
                                << QStringLiteral("Caf\u00e9");
        // Case is ignored beyond ASCII as well: the file has a small e with acute, the caller asks
        // with the capital.
        QTest::newRow("latin1-section-name")
            << QByteArray("[Caf\xe9]\nA=1\n") << QStringLiteral("caf\u00c9") << "A"
            << "1";
        QTest::newRow("missing-file") << QByteArray() << clock << "A" << none;
    }
    void reading() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        WriteBytes(Path, content);
        const TIniFile file(Path);
        QCOMPARE(file.ReadString(section, key, QStringLiteral("default")), expected);
    }

    // Integers are read with 99 as the default, so 99 means the text was refused. Booleans are
    // read twice, with true and with false as the default: equal results mean the text decided, as
    // with 42 or 0, and different ones mean that the default came back.
    void numbers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("fromTrue");
        QTest::addColumn<bool>("fromFalse");
        QTest::newRow("decimal") << QByteArray("42") << 42 << true << true;
        QTest::newRow("negative") << QByteArray("-7") << -7 << true << true;
        QTest::newRow("zero") << QByteArray("0") << 0 << false << false;
        QTest::newRow("blanks-around") << QByteArray("  5 ") << 5 << true << true;
        QTest::newRow("hexadecimal") << QByteArray("0x1F") << 31 << true << true;
        QTest::newRow("hexadecimal-capital-x") << QByteArray("0X1f") << 31 << true << true;
        QTest::newRow("hexadecimal-zero") << QByteArray("0x0") << 0 << false << false;
        // Hexadecimal text may fill all 32 bits and is taken as a bit pattern, so eight F digits
        // give -1. A ninth digit that needs a 33rd bit is refused.
        QTest::newRow("hexadecimal-32-bits") << QByteArray("0xFFFFFFFF") << -1 << true << true;
        QTest::newRow("hexadecimal-over-32-bits")
            << QByteArray("0x100000000") << 99 << true << false;
        QTest::newRow("hexadecimal-without-digits") << QByteArray("0x") << 99 << true << false;
        QTest::newRow("hexadecimal-with-sign") << QByteArray("0x-1") << 99 << true << false;
        // One more than the largest int, 2147483647. Decimal text must fit the signed range and is
        // refused instead of wrapping round.
        QTest::newRow("decimal-out-of-range") << QByteArray("2147483648") << 99 << true << false;
        QTest::newRow("trailing-letters") << QByteArray("12abc") << 99 << true << false;
        QTest::newRow("blank-inside") << QByteArray("1 2") << 99 << true << false;
        QTest::newRow("word") << QByteArray("yes") << 99 << true << false;
        QTest::newRow("empty") << QByteArray("") << 99 << true << false;
        QTest::newRow("missing") << QByteArray() << 99 << true << false;
    }
    void numbers() {
        QFETCH(QByteArray, value);
        QFETCH(int, integer);
        QFETCH(bool, fromTrue);
        QFETCH(bool, fromFalse);
        // A null value leaves the N line out, while an empty one writes "N=". Both end in the
        // default, but by different ways: no key, and a key whose text is no number.
        WriteBytes(Path, value.isNull() ? QByteArray("[Clock]\n") : "[Clock]\nN=" + value + "\n");
        const TIniFile file(Path);
        QCOMPARE(file.ReadInteger(QStringLiteral("Clock"), QStringLiteral("N"), 99), integer);
        QCOMPARE(file.ReadBool(QStringLiteral("Clock"), QStringLiteral("N"), true), fromTrue);
        QCOMPARE(file.ReadBool(QStringLiteral("Clock"), QStringLiteral("N"), false), fromFalse);
    }

    void integersAndBooleansWritten() {
        TIniFile file(Path);
        // Written as a subtraction because 2147483648 does not fit an int, so negating that
        // literal would give a wider type.
        file.WriteInteger(QStringLiteral("Clock"), QStringLiteral("Low"), -2147483647 - 1);
        file.WriteBool(QStringLiteral("Clock"), QStringLiteral("On"), true);
        file.WriteBool(QStringLiteral("Clock"), QStringLiteral("Off"), false);
        file.UpdateFile();
        QCOMPARE(ReadBytes(Path), QByteArray("[Clock]\nLow=-2147483648\nOn=1\nOff=0\n"));
        QCOMPARE(TIniFile(Path).ReadInteger(QStringLiteral("Clock"), QStringLiteral("Low"), 0),
                 -2147483647 - 1);
    }

    // The last column is the whole file after saving, so a row also fails on bytes that were not
    // meant to change. A null first column means there is no file yet.
    void writing_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QList<TEdit>>("edits");
        QTest::addColumn<QByteArray>("after");
        const QString clock = QStringLiteral("Clock");
        QTest::newRow("new-file") << QByteArray() << QList<TEdit>{Write(clock, "Style", "1")}
                                  << QByteArray("[Clock]\nStyle=1\n");
        QTest::newRow("empty-file") << QByteArray("") << QList<TEdit>{Write(clock, "Style", "1")}
                                    << QByteArray("[Clock]\nStyle=1\n");
        // A new key goes right after the last key line of its section, not at the section's end.
        // The blank line and the comment above [Other] therefore stay next to the header they
        // belong to.
        QTest::newRow("new-key-after-last-key-before-comments-of-next-section")
            << QByteArray("[Clock]\nA=1\n; inside\nB=2\n\n; about Other\n[Other]\nC=3\n")
            << QList<TEdit>{Write(clock, "New", "4")}
            << QByteArray("[Clock]\nA=1\n; inside\nB=2\nNew=4\n\n; about Other\n[Other]\nC=3\n");
        // With no key to follow, the new line goes directly under the header, ahead of the blank
        // line.
        QTest::newRow("new-key-in-empty-section")
            << QByteArray("[Clock]\n\n[Other]\n") << QList<TEdit>{Write(clock, "A", "1")}
            << QByteArray("[Clock]\nA=1\n\n[Other]\n");
        QTest::newRow("new-key-in-first-block-of-repeated-section")
            << QByteArray("[Clock]\nA=1\n[Other]\n[clock]\nB=2\n")
            << QList<TEdit>{Write(clock, "C", "3")}
            << QByteArray("[Clock]\nA=1\nC=3\n[Other]\n[clock]\nB=2\n");
        // An existing key is changed where it stands, even in a later block, while the row above
        // puts a new key into the first block. Adding B to the first block instead would leave two
        // values for it.
        QTest::newRow("key-of-second-block-changed-there")
            << QByteArray("[Clock]\nA=1\n[Other]\n[clock]\nB=2\n")
            << QList<TEdit>{Write(clock, "B", "3")}
            << QByteArray("[Clock]\nA=1\n[Other]\n[clock]\nB=3\n");
        QTest::newRow("header-with-bom-and-latin1-byte-found")
            << QByteArray("\xef\xbb\xbf[Clock] \xe9\nStyle=0\n")
            << QList<TEdit>{Write(clock, "Style", "1")}
            << QByteArray("\xef\xbb\xbf[Clock] \xe9\nStyle=1\n");
        // New lines take the file's own line end, here a lone carriage return, and so does the
        // blank line put before a new section.
        QTest::newRow("cr-only-line-ends-kept")
            << QByteArray("[Clock]\rA=1\r")
            << QList<TEdit>{Write(clock, "B", "2"), Write("New", "X", "1")}
            << QByteArray("[Clock]\rA=1\rB=2\r\r[New]\rX=1\r");
        // The blank line after A=1 is a single LF. If B=2 ended in a lone CR, that CR and the LF
        // would read as one line end and the blank line would be lost, so the new line ends in CR
        // LF.
        QTest::newRow("cr-alone-never-joins-a-following-lf")
            << QByteArray("[Clock]\rA=1\n\n[Other]\r") << QList<TEdit>{Write(clock, "B", "2")}
            << QByteArray("[Clock]\rA=1\nB=2\r\n\n[Other]\r");
        // CR CR LF reads as the end of the WindowPos line followed by a blank line. After the
        // insertion WindowPos and B=2 each end in CR LF, and the last CR LF is still the blank
        // line.
        QTest::newRow("stray-cr-before-crlf-new-key-ends-in-crlf")
            << QByteArray("[Clock]\r\nWindowPos=200,300\r\r\n")
            << QList<TEdit>{Write(clock, "B", "2")}
            << QByteArray("[Clock]\r\nWindowPos=200,300\r\nB=2\r\n\r\n");
        // One LF against two CR LF, so the blank line, the header and the key are all written with
        // CR LF. Existing lines keep the ends they have.
        QTest::newRow("most-used-line-end-taken")
            << QByteArray("[Other]\nA=1\r\nB=2\r\n") << QList<TEdit>{Write(clock, "C", "3")}
            << QByteArray("[Other]\nA=1\r\nB=2\r\n\r\n[Clock]\r\nC=3\r\n");
        // Changing a value replaces the text alone. All three bytes after it stay, unlike in the
        // insertion above, where a new line has to go between them.
        QTest::newRow("stray-cr-before-crlf-kept")
            << QByteArray("[Clock]\r\nWindowPos=200,300\r\r\n")
            << QList<TEdit>{Write(clock, "WindowPos", "1,2")}
            << QByteArray("[Clock]\r\nWindowPos=1,2\r\r\n");
        // Written bare, the single quotes would be removed on the next read. The double quotes
        // around them are the pair that reading takes off, leaving 'x'.
        QTest::newRow("single-quoted-value-quoted-again")
            << QByteArray() << QList<TEdit>{Write(clock, "Msg", "'x'")}
            << QByteArray("[Clock]\nMsg=\"'x'\"\n");
        QTest::newRow("new-section-after-a-blank-line")
            << QByteArray("[Other]\nB=2\n") << QList<TEdit>{Write(clock, "A", "1")}
            << QByteArray("[Other]\nB=2\n\n[Clock]\nA=1\n");
        QTest::newRow("new-section-after-existing-blank-line")
            << QByteArray("[Other]\nB=2\n\n") << QList<TEdit>{Write(clock, "A", "1")}
            << QByteArray("[Other]\nB=2\n\n[Clock]\nA=1\n");
        // The header keeps the spelling found in the file, but a changed key line gets the
        // caller's spelling: style=1 becomes Style=2.
        QTest::newRow("section-found-without-case")
            << QByteArray("[clock]\nstyle=1\n") << QList<TEdit>{Write(clock, "Style", "2")}
            << QByteArray("[clock]\nStyle=2\n");
        // Reads return the first duplicate, so that is the line to change. Changing the second
        // would leave reads on the old value.
        QTest::newRow("first-duplicate-changed")
            << QByteArray("[Clock]\nStyle=1\nSTYLE=2\n") << QList<TEdit>{Write(clock, "Style", "5")}
            << QByteArray("[Clock]\nStyle=5\nSTYLE=2\n");
        // The stored value already reads as "1", so the line is not rewritten and keeps its odd
        // blanks.
        QTest::newRow("unchanged-value-keeps-its-bytes")
            << QByteArray("[Clock]\n  Style =  1 \n") << QList<TEdit>{Write(clock, "Style", "1")}
            << QByteArray("[Clock]\n  Style =  1 \n");
        QTest::newRow("crlf-kept-on-new-lines")
            << QByteArray("[Clock]\r\nA=1\r\n")
            << QList<TEdit>{Write(clock, "B", "2"), Write("New", "X", "1")}
            << QByteArray("[Clock]\r\nA=1\r\nB=2\r\n\r\n[New]\r\nX=1\r\n");
        // The last line has no line end and gets one before the new key, or both would run
        // together as A=1B=2. When that line itself is changed, as in the next row, it stays
        // without one.
        QTest::newRow("missing-final-newline-new-key")
            << QByteArray("[Clock]\nA=1") << QList<TEdit>{Write(clock, "B", "2")}
            << QByteArray("[Clock]\nA=1\nB=2\n");
        QTest::newRow("missing-final-newline-changed-key")
            << QByteArray("[Clock]\nA=1") << QList<TEdit>{Write(clock, "A", "2")}
            << QByteArray("[Clock]\nA=2");
        QTest::newRow("missing-final-newline-new-section")
            << QByteArray("[Other]\nB=2") << QList<TEdit>{Write(clock, "A", "1")}
            << QByteArray("[Other]\nB=2\n\n[Clock]\nA=1\n");
        // The file ends in a lone CR, which is completed to CR LF before B=2 is added. The new
        // line itself takes LF.
        QTest::newRow("carriage-return-ending-last-line-completed")
            << QByteArray("[Clock]\nA=1\r") << QList<TEdit>{Write(clock, "B", "2")}
            << QByteArray("[Clock]\nA=1\r\nB=2\n");
        // Each line break character becomes one blank, so CR LF leaves two blanks and the single
        // LF leaves one.
        QTest::newRow("line-breaks-in-value-become-blanks")
            << QByteArray() << QList<TEdit>{Write(clock, "Msg", "one\r\ntwo\nthree")}
            << QByteArray("[Clock]\nMsg=one  two three\n");
        QTest::newRow("outer-blanks-kept-in-quotes")
            << QByteArray() << QList<TEdit>{Write(clock, "Msg", "  x  ")}
            << QByteArray("[Clock]\nMsg=\"  x  \"\n");
        QTest::newRow("quoted-value-quoted-again")
            << QByteArray() << QList<TEdit>{Write(clock, "Msg", "\"x\"")}
            << QByteArray("[Clock]\nMsg=\"\"x\"\"\n");
        QTest::newRow("names-written-without-blanks")
            << QByteArray() << QList<TEdit>{Write(" Clock ", " Style ", "1")}
            << QByteArray("[Clock]\nStyle=1\n");
        QTest::newRow("utf8-value")
            << QByteArray() << QList<TEdit>{Write(clock, "Msg", QStringLiteral("Caf\u00e9"))}
            << QByteArray("[Clock]\nMsg=Caf\xc3\xa9\n");
        QTest::newRow("latin1-lines-kept-as-bytes")
            << QByteArray("[Caf\xe9]\nName=\xe9t\xe9\n")
            << QList<TEdit>{Write(QStringLiteral("Caf\u00e9"), "Other", "x")}
            << QByteArray("[Caf\xe9]\nName=\xe9t\xe9\nOther=x\n");
        // Style above the first header belongs to no section, so it neither counts as Clock's key
        // nor gets changed; a new line is added under the header.
        QTest::newRow("key-before-first-section-untouched")
            << QByteArray("Style=1\n[Clock]\n") << QList<TEdit>{Write(clock, "Style", "2")}
            << QByteArray("Style=1\n[Clock]\nStyle=2\n");
        // Removing the first line alone would bring a=3 to light as the new value, so all
        // spellings of the key in the section go. The A in [Other] stays.
        QTest::newRow("delete-removes-every-duplicate")
            << QByteArray("[Clock]\nA=1\nB=2\na=3\n[Other]\nA=4\n")
            << QList<TEdit>{Delete(clock, "A")} << QByteArray("[Clock]\nB=2\n[Other]\nA=4\n");
        // Erasing takes out both Clock blocks with their keys and inner comments. The blank line
        // and the comment just above [Other] belong to that section and stay, which is why the
        // result starts with a line feed.
        QTest::newRow("erase-keeps-comments-of-next-section")
            << QByteArray("[Clock]\n; mine\nA=1\n\n; about Other\n[Other]\nB=2\n[clock]\nC=3\n")
            << QList<TEdit>{Erase(clock)} << QByteArray("\n; about Other\n[Other]\nB=2\n");
        // Replayed in order, the erase takes A, B is added and removed again, and C is what
        // remains. In any order that puts the erase last, C would be lost too.
        QTest::newRow("changes-applied-in-order")
            << QByteArray("[Clock]\nA=1\n")
            << QList<TEdit>{Erase(clock), Write(clock, "B", "2"), Delete(clock, "B"),
                            Write(clock, "C", "3")}
            << QByteArray("[Clock]\nC=3\n");
        QTest::newRow("missing-section-and-key-deleted")
            << QByteArray("[Other]\nA=1\n") << QList<TEdit>{Erase(clock), Delete("Other", "B")}
            << QByteArray("[Other]\nA=1\n");
    }
    void writing() {
        QFETCH(QByteArray, before);
        QFETCH(QList<TEdit>, edits);
        QFETCH(QByteArray, after);
        WriteBytes(Path, before);
        TIniFile file(Path);
        Apply(file, edits);
        file.UpdateFile();
        QCOMPARE(ReadBytes(Path), after);
        // A leftover with this name would show that saving did not clean up after itself.
        QVERIFY(!QFile::exists(Path + QStringLiteral(".tmp")));
    }

    // The second column differs from the first where a value holds characters that cannot stand on
    // one line: line breaks and NUL come back as blanks.
    void valueReadBack_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << "abc"
                               << "abc";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("outer-blanks") << " a b "
                                      << " a b ";
        QTest::newRow("only-a-blank") << " "
                                      << " ";
        QTest::newRow("in-quotes") << "\"q\""
                                   << "\"q\"";
        QTest::newRow("non-ascii")
            << QStringLiteral("Z\u00fcrich \u2713") << QStringLiteral("Z\u00fcrich \u2713");
        QTest::newRow("comment-character-first") << ";not a comment"
                                                 << ";not a comment";
        QTest::newRow("line-breaks") << "a\nb\r\nc"
                                     << "a b  c";
        // Written as it is, this value would open a section of its own in the file. With the line
        // feeds turned into blanks it stays one value, and the test checks that no section Evil
        // exists.
        QTest::newRow("section-and-key-smuggled-in") << "v\n[Evil]\nx=1"
                                                     << "v [Evil] x=1";
        // The line feed becomes a blank at the end of the value, and plain trimming would then
        // drop it. It survives because values with outer blanks are written in quotes.
        QTest::newRow("trailing-line-break") << "v\n"
                                             << "v ";
        QTest::newRow("nul") << QString::fromLatin1("a\0b", 3) << "a b";
    }
    void valueReadBack() {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        TIniFile file(Path);
        file.WriteString(QStringLiteral("Clock"), QStringLiteral("Msg"), value);
        // Read before saving and again from a new object below: both must give the same text, so a
        // caller never sees a value that changes once it is stored.
        QCOMPARE(file.ReadString(QStringLiteral("Clock"), QStringLiteral("Msg"), {}), readBack);
        file.UpdateFile();

        // One line feed for the header and one for the key. A third would mean that the value had
        // spilled onto a line of its own.
        QCOMPARE(ReadBytes(Path).count('\n'), qsizetype(2));
        const TIniFile reopened(Path);
        QCOMPARE(reopened.ReadString(QStringLiteral("Clock"), QStringLiteral("Msg"), {}), readBack);
        QCOMPARE(reopened.ReadSection(QStringLiteral("Clock")), QStringList{QStringLiteral("Msg")});
        QVERIFY(!reopened.SectionExists(QStringLiteral("Evil")));
    }

    // File names are the value's bytes: each survives reading, other keys' writes and its own.
    void fileNamesKeepTheirBytes_data() {
        // The first two rows show why names are not read as ordinary text: ReadString gives the
        // same word for \xe9 and \xc3\xa9, and the bytes that name the file on disk could not be
        // told apart afterwards.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin1-byte") << QByteArray("/home/u/caf\xe9.bmp");
        QTest::newRow("utf8") << QByteArray("/home/u/caf\xc3\xa9.bmp");
        QTest::newRow("stray-high-bytes") << QByteArray("/tmp/\xff\xfe.wav");
        QTest::newRow("quoted-with-blanks") << QByteArray("\" /tmp/ x.bmp \"");
    }
    void fileNamesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        WriteBytes(Path, "[Clock]\nBackground=" + bytes + "\nStyle=0\n");
        TIniFile file(Path);
        const QString name =
            file.ReadFileName(QStringLiteral("Clock"), QStringLiteral("Background"), {});
        file.WriteInteger(QStringLiteral("Clock"), QStringLiteral("Style"), 1);
        file.WriteFileName(QStringLiteral("Clock"), QStringLiteral("Background"), name);
        // Background may simply keep its old line because its value is unchanged. Sound is a new
        // key, so its bytes have to be produced from the name alone.
        file.WriteFileName(QStringLiteral("Clock"), QStringLiteral("Sound"), name);
        file.UpdateFile();

        QCOMPARE(ReadBytes(Path),
                 "[Clock]\nBackground=" + bytes + "\nStyle=1\nSound=" + bytes + "\n");
        QCOMPARE(TIniFile(Path).ReadFileName(QStringLiteral("Clock"), QStringLiteral("Sound"), {}),
                 name);
    }

    // A name with control bytes stands in single quotes with those bytes and its backslashes
    // escaped, so it neither starts a line nor reads as another name; others are written as
    // they stand.
    void fileNamesWritten_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("/home/u/a b.png") << QByteArray("/home/u/a b.png");
        // With no control byte in the name nothing is escaped, so this backslash is written as it
        // stands. The text \x0A must then read back as four characters and not as a line feed.
        QTest::newRow("backslash-without-control-byte")
            << QByteArray("/tmp/a\\x0A.png") << QByteArray("/tmp/a\\x0A.png");
        QTest::newRow("section-smuggled-in-with-cr")
            << QByteArray("/tmp/face\r[Injected]\rStyle=0.png")
            << QByteArray("'/tmp/face\\x0D[Injected]\\x0DStyle=0.png'");
        // The line feed calls for the escaped form, and in that form the backslash has to become
        // \x5C. Otherwise the \x41 in the name would read back as the letter A. The stray \xe9 is
        // no control byte and stays raw.
        QTest::newRow("lf-backslash-and-stray-byte")
            << QByteArray("/tmp/\xe9\\x41\n.png") << QByteArray("'/tmp/\xe9\\x5Cx41\\x0A.png'");
        QTest::newRow("tab-and-delete")
            << QByteArray("/tmp/\t\x7f") << QByteArray("'/tmp/\\x09\\x7F'");
        // The quotes inside need no escape, since just the outermost pair is taken off. The same
        // pair keeps the blanks at both ends.
        QTest::newRow("outer-blank-and-quotes-with-lf")
            << QByteArray(" '\n' ") << QByteArray("' '\\x0A' '");
        // A name that has single quotes of its own goes into double quotes, because single quotes
        // at the ends mark the escaped form.
        QTest::newRow("single-quotes-without-control-byte")
            << QByteArray("'/tmp/q'") << QByteArray("\"'/tmp/q'\"");
    }
    void fileNamesWritten() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        // Turns raw bytes into the form of name that ReadFileName returns, which the comparison
        // after reopening relies on.
        const QString name = FileNameFromBytes(bytes);
        TIniFile file(Path);
        file.WriteFileName(QStringLiteral("Clock"), QStringLiteral("Background"), name);
        // A second key after the name shows that the name ended on its own line: ReadSection must
        // list exactly these two.
        file.WriteInteger(QStringLiteral("Clock"), QStringLiteral("Style"), 1);
        file.UpdateFile();

        QCOMPARE(ReadBytes(Path), "[Clock]\nBackground=" + written + "\nStyle=1\n");
        const TIniFile reopened(Path);
        QCOMPARE(reopened.ReadFileName(QStringLiteral("Clock"), QStringLiteral("Background"), {}),
                 name);
        QCOMPARE(reopened.ReadSection(QStringLiteral("Clock")),
                 (QStringList{QStringLiteral("Background"), QStringLiteral("Style")}));
        // Written again unchanged, the line keeps its bytes.
        TIniFile again(Path);
        again.WriteFileName(QStringLiteral("Clock"), QStringLiteral("Background"), name);
        again.UpdateFile();
        QCOMPARE(ReadBytes(Path), "[Clock]\nBackground=" + written + "\nStyle=1\n");
    }

    // Names that could not be found again under the same name once written: an equals sign would
    // end the key early, a leading semicolon or hash makes a comment, brackets make or cut a
    // header, and line breaks split the line. Blanks are trimmed before the check, so " ;a" is
    // refused as well.
    void invalidNamesRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("key-with-equals-sign") << "Clock"
                                              << "a=b";
        QTest::newRow("key-with-bracket") << "Clock"
                                          << "[a]";
        QTest::newRow("key-with-line-feed") << "Clock"
                                            << "a\nb";
        QTest::newRow("key-with-carriage-return") << "Clock"
                                                  << "a\rb";
        QTest::newRow("empty-key") << "Clock"
                                   << "";
        QTest::newRow("blank-key") << "Clock"
                                   << " \t ";
        QTest::newRow("key-starting-with-semicolon") << "Clock"
                                                     << " ;a";
        QTest::newRow("key-starting-with-hash") << "Clock"
                                                << "#a";
        QTest::newRow("section-with-closing-bracket") << "a]b"
                                                      << "Key";
        QTest::newRow("section-with-line-feed") << "a\nb"
                                                << "Key";
        QTest::newRow("empty-section") << " "
                                       << "Key";
    }
    void invalidNamesRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        TIniFile file(Path);
        // The write call itself must throw, not the later UpdateFile, so the caller learns which
        // name was wrong.
        QVERIFY(!FailureOf([&] { file.WriteString(section, key, QStringLiteral("v")); }).isEmpty());
        QVERIFY(!FailureOf([&] { file.WriteInteger(section, key, 1); }).isEmpty());
        QVERIFY(!FailureOf([&] { file.WriteBool(section, key, true); }).isEmpty());
        file.UpdateFile();
        // The refused writes left nothing pending, so saving does not even create the file.
        QVERIFY(!QFile::exists(Path));
    }

    void sections() {
        WriteBytes(Path, "[Clock]\nB=1\nA=2\nb=3\n; c\nnot a key\n[Other]\nX=1\n");
        TIniFile file(Path);
        QVERIFY(file.SectionExists(QStringLiteral("CLOCK")));
        QVERIFY(!file.SectionExists(QStringLiteral("None")));
        // B=1 and b=3 are one key, listed once in the spelling met first. The comment and the line
        // without an equals sign are not listed.
        QCOMPARE(file.ReadSection(QStringLiteral("clock")), (QStringList{"B", "A"}));
        QCOMPARE(file.ReadSection(QStringLiteral("None")), QStringList());

        file.EraseSection(QStringLiteral("other"));
        file.WriteString(QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v"));
        // Takes out both B=1 and b=3, so A is the one key left in Clock.
        file.DeleteKey(QStringLiteral("Clock"), QStringLiteral("b"));
        // Run on the object with unsaved edits and then on one freshly read from the file, so that
        // the pending view and the saved file are held to the same result.
        const auto check = [](const TIniFile& seen) {
            QVERIFY(!seen.SectionExists(QStringLiteral("Other")));
            QCOMPARE(seen.ReadSection(QStringLiteral("New")), QStringList{"K"});
            QCOMPARE(seen.ReadSection(QStringLiteral("Clock")), QStringList{"A"});
        };
        check(file);
        file.UpdateFile();
        check(TIniFile(Path));
    }

    // Both objects are made before either saves. UpdateFile has to apply its own edits to what the
    // file holds at that moment; writing back the content seen at the start would drop the [First]
    // section when the second object saves. For the key that both write, the later save wins.
    void twoObjectsKeepEachOthersChanges() {
        WriteBytes(Path, "[Shared]\nOld=1\n");
        TIniFile first(Path);
        TIniFile second(Path);
        first.WriteString(QStringLiteral("First"), QStringLiteral("K"), QStringLiteral("1"));
        first.WriteString(QStringLiteral("Shared"), QStringLiteral("Both"),
                          QStringLiteral("first"));
        second.WriteString(QStringLiteral("Second"), QStringLiteral("K"), QStringLiteral("2"));
        second.WriteString(QStringLiteral("Shared"), QStringLiteral("Both"),
                           QStringLiteral("second"));
        second.DeleteKey(QStringLiteral("Shared"), QStringLiteral("Old"));
        first.UpdateFile();
        second.UpdateFile();

        QCOMPARE(ReadBytes(Path),
                 QByteArray("[Shared]\nBoth=second\n\n[First]\nK=1\n\n[Second]\nK=2\n"));
        // After saving, the second object also sees what the first one wrote.
        QCOMPARE(second.ReadString(QStringLiteral("First"), QStringLiteral("K"), {}),
                 QStringLiteral("1"));
    }

    // The surroundings hold what a careless rewrite would damage: lines that are neither key nor
    // comment, a duplicate key, bytes that are not UTF-8, one CR LF among LF ends and no final
    // line end.
    void foreignContentSurvivesManyPasses() {
        const QByteArray head = "; shared settings\n"
                                "#hash comment\n"
                                "loose line before any section\n"
                                "[File Browser]\n"
                                "  LastDir = /home/user  \n"
                                "Mask=\"*.INI\"\n"
                                "mask=second\n"
                                "a line we do not understand\n"
                                "\n"
                                "[Caf\xe9]\n"
                                "Name=\xff\xfe bytes \x80\n"
                                "[Clock]\n"
                                "WindowsFileSelector=1\n"
                                "; clock comment\n";
        const QByteArray tail = "\n"
                                "; about the last section\n"
                                "[Last]\r\n"
                                "x=1";
        WriteBytes(Path, head + "Style=0\n" + tail);
        // Each pass opens the file anew, so even a small change per pass, such as one more blank
        // line, would add up and show.
        for (int pass = 1; pass <= 20; ++pass) {
            TIniFile file(Path);
            file.WriteInteger(QStringLiteral("Clock"), QStringLiteral("Style"), pass % 3);
            file.WriteString(QStringLiteral("Clock"), QStringLiteral("AlarmMessage"),
                             QStringLiteral("pass %1").arg(pass));
            file.WriteString(QStringLiteral("Clock"), QStringLiteral("WindowPos"),
                             QStringLiteral("%1,50").arg(pass));
            file.UpdateFile();
        }
        // 20 % 3 is 2, hence Style=2. The first pass adds AlarmMessage and WindowPos after Style,
        // and the later passes change them in place.
        QCOMPARE(ReadBytes(Path), head + "Style=2\nAlarmMessage=pass 20\nWindowPos=20,50\n" + tail);
    }

    void failures_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("directory-named-as-the-file") << "directory";
        QTest::newRow("fifo-named-as-the-file") << "fifo";
        QTest::newRow("unreadable-file") << "unreadable";
        QTest::newRow("read-only-file") << "read-only";
        QTest::newRow("read-only-directory") << "read-only-directory";
        QTest::newRow("read-only-directory-with-lock-file") << "read-only-directory-with-lock";
        QTest::newRow("directory-that-cannot-be-made") << "blocked-directory";
    }
    // The write fails with the file's name, the file keeps what it had, and the change is not lost:
    // once the cause is gone, the next pass writes it.
    void failures() {
        QFETCH(QString, kind);
        const QByteArray content = "[Other]\nKeep=1\n";
        QString path = Path;
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir(Directory->path()).mkdir(QStringLiteral("PX.INI")));
        } else if (kind == QLatin1String("fifo")) {
            // An ordinary open of a FIFO for reading waits until someone writes to it, so saving
            // has to turn it down without such a wait.
            QCOMPARE(::mkfifo(Native(Path).constData(), 0600), 0);
        } else if (kind == QLatin1String("blocked-directory")) {
            // A plain file takes the name of the directory that would hold the settings file, so
            // that directory cannot be made.
            WriteBytes(Directory->filePath(QStringLiteral("pellarix")), content);
            path = Directory->filePath(QStringLiteral("pellarix/PX.INI"));
        } else {
            WriteBytes(Path, content);
            // With the lock file already present, locking does not need to create anything in the
            // read-only directory, so the failure can come at a later step than in the case
            // without it.
            if (kind == QLatin1String("read-only-directory-with-lock"))
                WriteBytes(Path + QStringLiteral(".lock"), "");
        }
        const mode_t fileMode = kind == QLatin1String("unreadable")  ? 0000
                                : kind == QLatin1String("read-only") ? 0400
                                                                     : 0600;
        const bool readOnlyDirectory = kind.startsWith(QLatin1String("read-only-directory"));
        // Taken before any mode is changed. For blocked-directory the path cannot be reached, so
        // this is all zero, S_ISREG is false and the mode changes on the file are passed over.
        const struct stat before = StatOf(path);
        {
            // Root is not held back by mode bits, so as root the chmod cases would not fail at
            // all. Where the rights cannot be dropped the row is skipped.
            TUnprivileged unprivileged(Directory->path());
            if (!unprivileged.Works())
                QSKIP("root's file access cannot be dropped here (no CAP_SETUID)");
            if (S_ISREG(before.st_mode))
                QCOMPARE(::chmod(Native(path).constData(), fileMode), 0);
            if (readOnlyDirectory)
                QCOMPARE(::chmod(Native(Directory->path()).constData(), 0500), 0);

            // Made after the modes are set, so the unreadable file is met here too. FailureOf
            // wraps UpdateFile alone: neither the constructor nor WriteString may throw.
            TIniFile file(path);
            file.WriteString(QStringLiteral("Clock"), QStringLiteral("Style"), QStringLiteral("1"));
            QCOMPARE(FailureOf([&] { file.UpdateFile(); }),
                     QStringLiteral("Unable to write to ") + path);
            QCOMPARE(file.ReadString(QStringLiteral("Clock"), QStringLiteral("Style"), {}),
                     QStringLiteral("1"));

            const struct stat after = StatOf(path);
            // The same inode means that no other file was put in its place. Of the mode just the
            // type bits are compared, since the test itself has changed the permissions.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
            QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));

            ::chmod(Native(Directory->path()).constData(), 0700);
            if (S_ISREG(before.st_mode))
                ::chmod(Native(path).constData(), 0600);
            if (S_ISREG(before.st_mode) && kind != QLatin1String("blocked-directory"))
                QCOMPARE(ReadBytes(path), content);
            // Takes away what stood in the way. A directory goes with rmdir; for the FIFO rmdir
            // fails and remove does it. For regular files, giving the modes back was enough.
            if (kind == QLatin1String("blocked-directory"))
                QVERIFY(QFile::remove(Directory->filePath(QStringLiteral("pellarix"))));
            else if (!S_ISREG(before.st_mode))
                QVERIFY(QDir(Directory->path()).rmdir(QStringLiteral("PX.INI")) ||
                        QFile::remove(path));
            // No new WriteString comes before this: the edit that failed to save must still be
            // pending in the object.
            file.UpdateFile();
        }
        QCOMPARE(TIniFile(path).ReadString(QStringLiteral("Clock"), QStringLiteral("Style"), {}),
                 QStringLiteral("1"));
    }

    void heldLockGivesUpAfterItsWait() {
        WriteBytes(Path, "[Other]\nKeep=1\n");
        const int holder =
            ::open(Native(Path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(holder >= 0);
        // A flock lock belongs to the open file, not to the process, so this descriptor shuts out
        // the object's own open of the lock file just as another program would.
        QCOMPARE(::flock(holder, LOCK_EX), 0);

        TIniFile file(Path);
        // Limits how long UpdateFile tries for the lock, which keeps the test short. The failure
        // then reads like any other failed save, and the file is untouched.
        file.SetLockWait(50);
        file.WriteString(QStringLiteral("Clock"), QStringLiteral("Style"), QStringLiteral("1"));
        QCOMPARE(FailureOf([&] { file.UpdateFile(); }),
                 QStringLiteral("Unable to write to ") + Path);
        QCOMPARE(ReadBytes(Path), QByteArray("[Other]\nKeep=1\n"));

        ::close(holder);
        // Closing the holder's descriptor released the lock, so the same object can now save the
        // edit it kept.
        file.UpdateFile();
        QCOMPARE(ReadBytes(Path), QByteArray("[Other]\nKeep=1\n\n[Clock]\nStyle=1\n"));
    }

    void symbolicLinks_data() {
        QTest::addColumn<QStringList>("links"); // each link's text, the first one named PX.INI
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("relative-link") << QStringList{"real/target.ini"} << true;
        QTest::newRow("absolute-link") << QStringList{"<dir>/real/target.ini"} << true;
        QTest::newRow("link-to-link") << QStringList{"second-link", "real/target.ini"} << true;
        // The target is missing but its directory exists, so saving has to create the file at the
        // far end of the link.
        QTest::newRow("dangling-link") << QStringList{"real/target.ini"} << false;
    }
    void symbolicLinks() {
        QFETCH(QStringList, links);
        QFETCH(bool, targetExists);
        const QDir directory(Directory->path());
        QVERIFY(directory.mkdir(QStringLiteral("real")));
        const QString target = directory.filePath(QStringLiteral("real/target.ini"));
        if (targetExists)
            WriteBytes(target, "[Other]\nKeep=1\n");
        QString linkPath = Path;
        // Each link is made at the place the previous one names. For link-to-link, PX.INI points
        // to second-link, and second-link is then made to point to real/target.ini. The texts are
        // changed in place because the check below needs the first one with <dir> filled in.
        for (QString& text : links) {
            text.replace(QStringLiteral("<dir>"), directory.path());
            QCOMPARE(::symlink(Native(text).constData(), Native(linkPath).constData()), 0);
            linkPath = directory.filePath(text);
        }

        TIniFile file(Path);
        file.WriteString(QStringLiteral("Clock"), QStringLiteral("Style"), QStringLiteral("1"));
        file.UpdateFile();

        // The link must still be there with its old target: a new file moved onto PX.INI itself
        // would have replaced the link and left the real settings behind.
        QCOMPARE(QFileInfo(Path).symLinkTarget(),
                 QFileInfo(directory.filePath(links.first())).absoluteFilePath());
        QVERIFY(QFileInfo(target).isFile() && !QFileInfo(target).isSymLink());
        QCOMPARE(ReadBytes(target),
                 QByteArray(targetExists ? "[Other]\nKeep=1\n\n" : "") + "[Clock]\nStyle=1\n");
        QCOMPARE(TIniFile(Path).ReadString(QStringLiteral("Clock"), QStringLiteral("Style"), {}),
                 QStringLiteral("1"));
    }

    // Directories made on the way get 0700 and a new file 0600, so other users cannot read them. A
    // file that already exists keeps its mode: 0644 is still 0644 after saving.
    void permissions() {
        const QString nested = Directory->filePath(QStringLiteral("config/pellarix/PX.INI"));
        TIniFile file(nested);
        file.WriteString(QStringLiteral("Clock"), QStringLiteral("Style"), QStringLiteral("1"));
        file.UpdateFile();
        // The mask 07777 takes the permission bits together with the set-id and sticky bits, and
        // leaves out the file type.
        QCOMPARE(StatOf(Directory->filePath(QStringLiteral("config"))).st_mode & 07777,
                 mode_t(0700));
        QCOMPARE(StatOf(Directory->filePath(QStringLiteral("config/pellarix"))).st_mode & 07777,
                 mode_t(0700));
        QCOMPARE(StatOf(nested).st_mode & 07777, mode_t(0600));

        WriteBytes(Path, "[Clock]\n");
        QCOMPARE(::chmod(Native(Path).constData(), 0644), 0);
        TIniFile shared(Path);
        shared.WriteString(QStringLiteral("Clock"), QStringLiteral("Style"), QStringLiteral("1"));
        shared.UpdateFile();
        QCOMPARE(StatOf(Path).st_mode & 07777, mode_t(0644));
    }

    void passWithoutChangesWritesNothing() {
        TIniFile missing(Path);
        // Deleting from a file that does not exist changes nothing, so saving must not create it.
        missing.DeleteKey(QStringLiteral("Clock"), QStringLiteral("Style"));
        missing.UpdateFile();
        QVERIFY(!QFile::exists(Path));

        WriteBytes(Path, "[Clock]\nStyle = 1\n");
        // A file rewritten by putting a new one in its place would get another inode number, so an
        // unchanged number shows that it was left alone.
        const ino_t inode = StatOf(Path).st_ino;
        TIniFile same(Path);
        same.WriteInteger(QStringLiteral("Clock"), QStringLiteral("Style"), 1);
        same.UpdateFile();
        // A second save with nothing pending must also leave the file as it is.
        same.UpdateFile();
        QCOMPARE(StatOf(Path).st_ino, inode);
    }
};

// The tests use no widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
