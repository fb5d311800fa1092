// Tests of the shared routines: list items, number texts, POSIX paths, attributes, bars and the
// settings location.
// SPDX-License-Identifier: MIT
#include "platform/FileNames.h"
#include "platform/Utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace {

// Puts XDG_CONFIG_HOME and HOME back as they were, however the test ends.
class TEnvironmentGuard {
public:
    // Both variables are read as the guard is built, so a test has to build it before its first
    // Set. A guard built after a Set would save the changed value and put that back.
    TEnvironmentGuard()
        : ConfigHome(Get("XDG_CONFIG_HOME"))
        , Home(Get("HOME")) {}
    // A failed QCOMPARE returns from the test function, and the destructor still runs on that way
    // out, so the next row starts from the values found at the beginning.
    ~TEnvironmentGuard() {
        Set("XDG_CONFIG_HOME", ConfigHome);
        Set("HOME", Home);
    }
    // A copy would write the saved values back a second time, at whatever moment it was destroyed.
    TEnvironmentGuard(const TEnvironmentGuard&) = delete;
    TEnvironmentGuard& operator=(const TEnvironmentGuard&) = delete;

    // A null value unsets the variable.
    static void Set(const char* name, const QString& value) {
        // The test is for null and not for empty: an empty text that is not null puts an empty
        // variable into the environment. The rows config-home-unset and config-home-empty need
        // these two cases kept apart.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }

private:
    // An unset variable comes back as a null string, the value that Set turns into unset again, so
    // the round trip does not leave an empty variable where there was none.
    static QString Get(const char* name) {
        return qEnvironmentVariableIsSet(name) ? QFile::decodeName(qgetenv(name)) : QString();
    }

    QString ConfigHome;
    QString Home;
};

} // namespace

// Qt Test runs a test slot once for each row that its _data partner adds, with initTestCase before
// the first and cleanupTestCase after the last. The tests share the tree in Fixture, which is
// filled once, so a test must not change it or the rows after it see something else.
class TestUtils : public QObject {
    Q_OBJECT

    QTemporaryDir Fixture;

    // Builds the path without looking at the disk, so it also serves for entries that must not
    // exist. A trailing slash in the name stays, which the "plain/" row depends on.
    QString At(const QString& name) const { return Fixture.filePath(name); }
    // The byte 0xE9 opens a three-byte sequence in UTF-8 and nothing follows it here, so the name
    // is not valid UTF-8. FileNameToBytes has to give the same byte back for the folder to be
    // found.
    static QString NotUtf8Name() { return FileNameFromBytes("caf\xe9"); }

private Q_SLOTS:
    // Items are counted from 1. Index 0 and an index past the last item both give the default, as
    // does an empty list at either index.
    void listItem_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty-list") << "" << 1 << "default";
        QTest::newRow("empty-list-index-0") << "" << 0 << "default";
        QTest::newRow("index-0") << "5" << 0 << "default";
        QTest::newRow("single-item") << "5" << 1 << "5";
        QTest::newRow("past-the-end") << "5" << 2 << "default";
        // A run of commas and spaces counts as one separator, so "10, 20" has two items and not an
        // empty one between them.
        QTest::newRow("comma-and-space-are-one-separator") << "10, 20" << 2 << "20";
        QTest::newRow("leading-separators") << " ,, 10" << 1 << "10";
        QTest::newRow("empty-between-commas-is-skipped") << "1,,3" << 2 << "3";
        QTest::newRow("four-numbers-third") << "12,34,640,480" << 3 << "640";
        QTest::newRow("quotes-group-and-are-dropped") << "a \"b c\" d" << 2 << "b c";
        QTest::newRow("item-after-quoted-group") << "a \"b c\" d" << 3 << "d";
        QTest::newRow("quotes-protect-commas") << "\"1,2\",3" << 1 << "1,2";
        QTest::newRow("item-after-protected-comma") << "\"1,2\",3" << 2 << "3";
        // A quote in the middle of an item only switches the protection of separators on or off
        // and does not end the item. Here ab, c d and e join to "abc de", and f would be item 2.
        QTest::newRow("quotes-inside-an-item-join-it") << "ab\"c d\"e f" << 1 << "abc de";
        // Quotes with nothing inside add no characters and so make no item, while the blank
        // between quotes in the next row is a character and counts.
        QTest::newRow("empty-quotes-are-no-item") << "\"\" x" << 1 << "x";
        QTest::newRow("quoted-blank-is-an-item") << "\" \" x" << 1 << " ";
        // A missing closing quote protects the rest of the list, so the comma and the space stay
        // in the item. The row after it shows that items before such a quote are not affected.
        QTest::newRow("unclosed-quote-runs-to-the-end") << "\"a, b" << 1 << "a, b";
        QTest::newRow("unclosed-quote-after-the-wanted-item") << "1 2 \"3" << 2 << "2";
        QTest::newRow("tab-is-no-separator") << "1\t2 3" << 1 << "1\t2";
        // The index is handed over as one byte, so 255 is the largest that can be asked for. With
        // 256 items in the list, item 255 is not simply the last one.
        QStringList many;
        for (int item = 1; item <= 256; ++item)
            many.append(QString::number(item));
        QTest::newRow("index-255") << many.join(u',') << 255 << "255";
    }
    void listItem() {
        QFETCH(QString, list);
        QFETCH(int, index);
        QFETCH(QString, expected);
        // The default is a word that none of the lists contains, so falling back to it cannot be
        // mistaken for a found item.
        QCOMPARE(GetListItem(list, std::uint8_t(index), QStringLiteral("default")), expected);
    }

    // The path has 301 characters, more than the 255 that CutText leaves. It must come back whole,
    // without its quotes and without the mask that follows.
    void listItemIsNeverCut() {
        const QString path = u'/' + QString(300, u'p');
        QCOMPARE(
            GetListItem(QStringLiteral("\"") + path + QStringLiteral("\" *.bmp"), 1, QString()),
            path);
    }

    // Spaces are dropped wherever they stand, then the rest must be one optional sign and decimal
    // digits. Anything else gives 0, so a caller cannot tell a bad text from a real "0".
    void textToInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("blanks-anywhere") << " 1 2 " << 12;
        QTest::newRow("blank-after-sign") << "- 5" << -5;
        QTest::newRow("plus-sign") << "+5" << 5;
        QTest::newRow("leading-zeros") << "0000000000012" << 12;
        QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
        // The digits 2147483648 do not fit an int without their sign, so this value is reached
        // only if the sign is taken into account before the range is judged.
        QTest::newRow("most-negative") << "-2147483648" << std::numeric_limits<int>::min();
        // One above the largest int gives 0. It is neither clamped to 2147483647 nor wrapped round
        // to a negative number.
        QTest::newRow("overflow") << "2147483648" << 0;
        QTest::newRow("below-most-negative") << "-2147483649" << 0;
        QTest::newRow("far-too-long") << "99999999999999999999" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("only-blanks") << "   " << 0;
        QTest::newRow("letter") << "x" << 0;
        QTest::newRow("trailing-letter") << "12x" << 0;
        QTest::newRow("sign-alone") << "-" << 0;
        QTest::newRow("two-signs") << "+-5" << 0;
        QTest::newRow("sign-after-digits") << "5-" << 0;
        QTest::newRow("decimal-point") << "1.5" << 0;
        QTest::newRow("hexadecimal-is-not-taken") << "0x10" << 0;
        QTest::newRow("dollar-hexadecimal-is-not-taken") << "$10" << 0;
        QTest::newRow("tab-is-no-blank") << "1\t2" << 0;
        // These are Arabic-Indic digits. QChar::isDigit accepts them, so a check built on it would
        // let them through; the expected 0 means that ASCII digits alone count.
        QTest::newRow("other-script-digits") << QString::fromUtf8("\u0661\u0662") << 0;
    }
    void textToInt() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(TextToInt(text), expected);
    }

    // Every space goes, at the ends and between words, and not just the surplus ones. A tab is
    // kept, so this is narrower than removing white space.
    void removeSpaces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("element-name") << "Hour Hand"
                                      << "HourHand";
        QTest::newRow("runs-and-ends") << "  Digit   Display "
                                       << "DigitDisplay";
        QTest::newRow("only-spaces") << "   "
                                     << "";
        QTest::newRow("tab-stays") << "a\tb"
                                   << "a\tb";
    }
    void removeSpaces() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(RemoveSpaces(text), expected);
    }

    void minMaxLong() {
        // The lower 16 bits of this value are all zero. If the arguments were narrowed to 16 bits,
        // -1 would be compared with 0 and both answers would change.
        const std::int32_t low = std::numeric_limits<std::int32_t>::min();
        QCOMPARE(MinLong(-1, low), low);
        QCOMPARE(MaxLong(-1, low), -1);
        QCOMPARE(MinLong(-32768, 32767), -32768);
        QCOMPARE(MaxLong(-32768, 32767), 32767);
    }

    // Groups of three are counted from the right, and the separator is a comma whatever the
    // locale.
    void thousands_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three-digits") << qint64(999) << "999";
        QTest::newRow("four-digits") << qint64(1000) << "1,000";
        QTest::newRow("six-digits") << qint64(100000) << "100,000";
        QTest::newRow("seven-digits") << qint64(1234567) << "1,234,567";
        QTest::newRow("beyond-32-bits") << qint64(12345678901) << "12,345,678,901";
        QTest::newRow("largest-size")
            << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
        // There are six digits here, so a count that took the sign for a digit would produce
        // "-,123,456".
        QTest::newRow("negative-keeps-sign-in-front") << qint64(-123456) << "-123,456";
        // The smallest 64-bit value has no positive counterpart in qint64, so it cannot be negated
        // first and grouped afterwards in that type.
        QTest::newRow("most-negative")
            << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
    }
    void thousands() {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(IntToThousands(value), expected);
    }

    // The width includes the sign. The rows agree with padding the digits to the width and then
    // letting the sign take the place of the first character: 42 at width 5 is 00042, and -42 is
    // -0042.
    void zeroPadded_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << qint64(42) << 5 << "00042";
        QTest::newRow("negative-sign-takes-a-zero") << qint64(-42) << 5 << "-0042";
        // The digits 123 already fill the width of 3, so no zero is there for the sign to replace
        // and it takes the 1. A positive number wider than the width keeps all its digits, as the
        // row with 123 at width 2 shows.
        QTest::newRow("negative-at-width-loses-a-digit") << qint64(-123) << 3 << "-23";
        QTest::newRow("negative-short") << qint64(-5) << 3 << "-05";
        QTest::newRow("wider-than-width") << qint64(123) << 2 << "123";
        QTest::newRow("zero") << qint64(0) << 3 << "000";
        QTest::newRow("width-0") << qint64(7) << 0 << "7";
        // Padded to one common width, sizes sort as texts in the same order as they do as numbers.
        QTest::newRow("size-sort-key") << qint64(12345678901) << 12 << "012345678901";
        // The 19 digits padded to 20 have one leading zero, which the sign replaces, so no digit
        // is lost.
        QTest::newRow("most-negative")
            << std::numeric_limits<qint64>::min() << 20 << "-9223372036854775808";
    }
    void zeroPadded() {
        QFETCH(qint64, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(IntToZeroPadded(value, std::uint8_t(width)), expected);
    }

    // The limit is 255 UTF-16 units, the unit that QString::size counts, and not 255 visible
    // characters.
    void cutText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedLength");
        QTest::newRow("short-stays") << QString(10, u'a') << 10;
        QTest::newRow("exactly-255") << QString(255, u'a') << 255;
        QTest::newRow("longer-is-cut") << QString(300, u'a') << 255;
        // The clock face takes two units, so the text has 254 + 2 = 256. A cut at 255 would leave
        // half of the pair behind, so the whole pair goes and 254 remain.
        QTest::newRow("pair-across-the-limit-goes-whole")
            << QString(254, u'a') + QString::fromUtf8("\U0001F550") << 254;
        // Here the pair fills units 254 and 255 and the b is unit 256. Only the b is cut.
        QTest::newRow("pair-inside-the-limit-stays")
            << QString(253, u'a') + QString::fromUtf8("\U0001F550") + u'b' << 255;
    }
    void cutText() {
        QFETCH(QString, text);
        QFETCH(int, expectedLength);
        const QString cut = CutText(text);
        QCOMPARE(cut.size(), expectedLength);
        // The length alone would also fit a text with other characters in it; the result has to be
        // the beginning of the original.
        QVERIFY(text.startsWith(cut));
    }

    // The text before the last slash is the folder. No slash gives an empty text, and so the root
    // has to keep its slash, or "/pxclock" would look like a name without a folder.
    void extractDir_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("program") << "/usr/bin/pxclock"
                                 << "/usr/bin";
        QTest::newRow("in-the-root-keeps-slash") << "/pxclock"
                                                 << "/";
        QTest::newRow("no-directory") << "pxclock"
                                      << "";
        // A path that ends in a slash names the folder itself, so the slash is removed and bin
        // stays.
        QTest::newRow("trailing-slash-removed") << "/usr/bin/"
                                                << "/usr/bin";
        QTest::newRow("root-itself") << "/"
                                     << "/";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("relative") << "dir/file"
                                  << "dir";
        // A colon does not separate anything in a POSIX path, so this is a plain file name without
        // a folder.
        QTest::newRow("colon-is-ordinary") << "C:CLOCK.EXE"
                                           << "";
        QTest::newRow("colon-in-a-name") << "/mnt/a:b/c"
                                         << "/mnt/a:b";
    }
    void extractDir() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ExtractDir(path), expected);
    }

    // Exactly one slash stands between the parts, whether or not the folder brings its own.
    void joinPath_data() {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("adds-slash") << "/usr"
                                    << "x"
                                    << "/usr/x";
        QTest::newRow("no-double-slash") << "/usr/"
                                         << "x"
                                         << "/usr/x";
        QTest::newRow("root") << "/"
                              << "x"
                              << "/x";
        // With a slash added to an empty folder the result would be "/x", which moves a relative
        // name into the root.
        QTest::newRow("empty-dir-gives-name") << ""
                                              << "x"
                                              << "x";
        QTest::newRow("relative") << "dir"
                                  << "x"
                                  << "dir/x";
        // The folder has 301 characters and the joined path 303, so a limit of 255 would show
        // here.
        const QString longDir = u'/' + QString(300, u'd');
        QTest::newRow("long-path-not-cut") << longDir << "x" << longDir + "/x";
    }
    void joinPath() {
        QFETCH(QString, dir);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(JoinPath(dir, name), expected);
    }

    void wildcard_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("star") << "/home/*.bmp" << true;
        QTest::newRow("question-mark") << "FACE?.PCX" << true;
        QTest::newRow("plain-path") << "/usr/share" << false;
        QTest::newRow("empty") << "" << false;
    }
    void wildcard() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(HasWildcard(text), expected);
    }

    // The letters come in the fixed order R, H, S, A, with no placeholder for a bit that is not
    // set.
    void attrToLetters_data() {
        QTest::addColumn<int>("attr");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("read-only") << 0x01 << "R";
        QTest::newRow("hidden") << 0x02 << "H";
        QTest::newRow("system") << 0x04 << "S";
        QTest::newRow("archive") << 0x20 << "A";
        QTest::newRow("directory-has-no-letter") << 0x10 << "";
        // 0x37 is 0x01 + 0x02 + 0x04 + 0x10 + 0x20. The directory bit 0x10 is among them and adds
        // nothing, so four letters result from five bits.
        QTest::newRow("all-in-order") << 0x37 << "RHSA";
        QTest::newRow("hidden-system-archive") << 0x26 << "HSA";
    }
    void attrToLetters() {
        QFETCH(int, attr);
        QFETCH(QString, expected);
        QCOMPARE(AttrToLetters(std::uint8_t(attr)), expected);
    }

    // Builds one entry for each kind that fileAttributes asks about. A failed check here keeps the
    // tests from running on a half-made tree.
    void initTestCase() {
        QVERIFY(Fixture.isValid());
        QVERIFY(QDir(Fixture.path()).mkpath(QStringLiteral("plain")));
        QVERIFY(QDir(Fixture.path()).mkpath(QStringLiteral(".hidden")));
        QVERIFY(QDir(Fixture.path()).mkpath(QStringLiteral("locked")));
        for (const char* name : {"file.txt", ".profile", "readonly.txt"}) {
            QFile file(At(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The modes are set with chmod after the entries exist. Without write permission, 0444 and
        // 0555 give the read-only rows their bit.
        QCOMPARE(chmod(QFile::encodeName(At("readonly.txt")).constData(), 0444), 0);
        QCOMPARE(chmod(QFile::encodeName(At("locked")).constData(), 0555), 0);
        // Opening a FIFO for reading waits for a writer, so the pipe rows would hang if the
        // attributes were found by opening the file.
        QCOMPARE(mkfifo(QFile::encodeName(At("pipe")).constData(), 0644), 0);
        QVERIFY(QFile::link(At("plain"), At("link-to-dir")));
        QVERIFY(QFile::link(At("file.txt"), At("link-to-file")));
        QVERIFY(QFile::link(At("pipe"), At("link-to-pipe")));
        // A symbolic link may point at a name that does not exist, and nothing here creates
        // "nowhere".
        QVERIFY(QFile::link(At("nowhere"), At("broken")));
        QVERIFY(QFile::link(At("nowhere"), At(".broken")));
        // The name goes to mkdir as raw bytes, because the single byte 0xE9 has to reach the file
        // system unchanged.
        QCOMPARE(mkdir(FileNameToBytes(At(NotUtf8Name())).constData(), 0755), 0);
    }
    // Runs before Fixture removes its folder in its destructor. The folder with the undecodable
    // name has to be gone by then, because a directory that still has an entry cannot be removed.
    void cleanupTestCase() {
        chmod(QFile::encodeName(At("locked")).constData(), 0755);
        // Qt's removal cannot name what it cannot decode.
        rmdir(FileNameToBytes(At(NotUtf8Name())).constData());
    }

    // The expected values are sums of bits: 0x01 read-only, 0x02 hidden, 0x04 system, 0x10
    // directory. A hidden folder is thus 0x12, a read-only folder 0x11 and a hidden broken link
    // 0x06.
    void fileAttributes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("exists");
        QTest::newRow("plain-dir") << "plain" << 0x10 << true;
        QTest::newRow("dir-with-trailing-slash") << "plain/" << 0x10 << true;
        QTest::newRow("dot-directory-is-hidden") << ".hidden" << 0x12 << true;
        QTest::newRow("dot-directory-with-trailing-slash") << ".hidden/" << 0x12 << true;
        // The last part of the path begins with a dot but is the folder itself, so a bare test of
        // the first character would report it as hidden.
        QTest::newRow("dot-entry-is-not-hidden") << "plain/." << 0x10 << true;
        QTest::newRow("dot-dot-entry-is-not-hidden") << "plain/.." << 0x10 << true;
        QTest::newRow("plain-file") << "file.txt" << 0 << true;
        QTest::newRow("dot-file-is-hidden") << ".profile" << 0x02 << true;
        QTest::newRow("read-only-file") << "readonly.txt" << 0x01 << true;
        QTest::newRow("read-only-dir") << "locked" << 0x11 << true;
        QTest::newRow("fifo-is-system") << "pipe" << 0x04 << true;
        QTest::newRow("link-to-dir-is-a-dir") << "link-to-dir" << 0x10 << true;
        QTest::newRow("link-to-file-is-a-file") << "link-to-file" << 0 << true;
        QTest::newRow("link-to-fifo-is-system") << "link-to-pipe" << 0x04 << true;
        // There is no target to follow, yet the link itself is an entry, so it counts as existing.
        // The missing rows differ from it in both columns.
        QTest::newRow("broken-link-is-system") << "broken" << 0x04 << true;
        QTest::newRow("hidden-broken-link") << ".broken" << 0x06 << true;
        QTest::newRow("name-that-is-not-utf8") << NotUtf8Name() << 0x10 << true;
        // The attributes are 0, just as for an ordinary file. The found flag alone tells the two
        // apart.
        QTest::newRow("missing") << "missing" << 0 << false;
        QTest::newRow("missing-in-missing-dir") << "missing/file" << 0 << false;
    }
    void fileAttributes() {
        QFETCH(QString, name);
        QFETCH(int, expected);
        QFETCH(bool, exists);
        if ((expected & faReadOnly) && geteuid() == 0)
            QSKIP("root may write anything, so nothing is read-only to it");
        const QString path = At(name);
        // Starts as the opposite of the expected answer, so the comparison below passes only if
        // FileAttributes writes the flag.
        bool found = !exists;
        QCOMPARE(int(FileAttributes(path, &found)), expected);
        QCOMPARE(found, exists);
        // GetDirAttr gives the full attributes of a folder and 0 for any other entry: 0x12 for
        // .hidden, but 0 for .profile, whose own value is 0x02.
        QCOMPARE(int(GetDirAttr(path)), (expected & faDirectory) ? expected : 0);
    }

    void attributesOfSystemPaths() {
        QCOMPARE(int(FileAttributes(QStringLiteral("/dev/null"))), int(faSystem));
        QCOMPARE(int(GetDirAttr(QStringLiteral("/dev/null"))), 0);
        // Only the directory bit is checked, since the read-only bit of the root folder depends on
        // the user who runs the test.
        QVERIFY(GetDirAttr(QStringLiteral("/")) & faDirectory);
        QCOMPARE(int(FileAttributes(QString())), 0);
    }

    // The columns first and rest belong to SplitAtBar, while first, second and third belong to
    // SplitAtBars. One input is thus checked against both.
    void barSplit_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        // Without a bar the whole text is the second part and the first is empty, so a bare mask
        // needs no label.
        QTest::newRow("no-bar") << "*.bmp"
                                << ""
                                << "*.bmp"
                                << "*.bmp"
                                << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("one-bar") << "Pictures|*.bmp *.pcx"
                                 << "Pictures"
                                 << "*.bmp *.pcx"
                                 << "*.bmp *.pcx"
                                 << "";
        QTest::newRow("two-bars") << "Home|/home/u|*.*"
                                  << "Home"
                                  << "/home/u|*.*"
                                  << "/home/u"
                                  << "*.*";
        // The split stops after two bars, and a further bar stays in the third part as ordinary
        // text.
        QTest::newRow("three-bars-rest-in-third") << "a|b|c|d"
                                                  << "a"
                                                  << "b|c|d"
                                                  << "b"
                                                  << "c|d";
        QTest::newRow("leading-bar") << "|x"
                                     << ""
                                     << "x"
                                     << "x"
                                     << "";
        QTest::newRow("only-bars") << "||"
                                   << ""
                                   << "|"
                                   << ""
                                   << "";
    }
    void barSplit() {
        QFETCH(QString, s);
        QFETCH(QString, first);
        QFETCH(QString, rest);
        QFETCH(QString, second);
        QFETCH(QString, third);
        const TBarSplit one = SplitAtBar(s);
        QCOMPARE(one.First, first);
        QCOMPARE(one.Second, rest);
        // A split at one bar leaves the third part empty even when the text has more bars.
        QVERIFY(one.Third.isEmpty());
        const TBarSplit two = SplitAtBars(s);
        QCOMPARE(two.First, first);
        QCOMPARE(two.Second, second);
        QCOMPARE(two.Third, third);
    }

    // An absolute XDG_CONFIG_HOME comes first, then .config below an absolute HOME, then the
    // folder of the program. The program folder is used as it is, without pellarix added.
    void settingsDir_data() {
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");
        // A null string, which Set turns into an unset variable. The "" in the other rows is not
        // null and sets an empty one.
        const QString unset;
        QTest::newRow("config-home") << "/tmp/cfg"
                                     << "/home/u"
                                     << "/tmp/cfg/pellarix";
        QTest::newRow("config-home-with-slash") << "/tmp/cfg/"
                                                << "/home/u"
                                                << "/tmp/cfg/pellarix";
        QTest::newRow("config-home-unset") << unset << "/home/u"
                                           << "/home/u/.config/pellarix";
        QTest::newRow("config-home-empty") << ""
                                           << "/home/u"
                                           << "/home/u/.config/pellarix";
        QTest::newRow("config-home-relative-is-ignored") << "cfg"
                                                         << "/home/u"
                                                         << "/home/u/.config/pellarix";
        QTest::newRow("relative-home-is-ignored")
            << unset << "home/u" << QCoreApplication::applicationDirPath();
        QTest::newRow("neither-gives-program-dir")
            << unset << unset << QCoreApplication::applicationDirPath();
        const QString longHome = u'/' + QString(300, u'h');
        QTest::newRow("long-path-not-cut") << longHome << unset << longHome + "/pellarix";
    }
    void settingsDir() {
        QFETCH(QString, configHome);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        // Has to stand before the two Set calls, since it saves what it finds.
        const TEnvironmentGuard guard;
        TEnvironmentGuard::Set("XDG_CONFIG_HOME", configHome);
        TEnvironmentGuard::Set("HOME", home);
        QCOMPARE(GetSettingsDir(), expected);
        // The file name must come from the same choice of folder, so it is checked in every row
        // and not just once.
        QCOMPARE(GetSettingsFileName(), expected + "/PX.INI");
    }

    void settingsDirIsOnlyNamed() {
        const TEnvironmentGuard guard;
        TEnvironmentGuard::Set("XDG_CONFIG_HOME", At("config"));
        QCOMPARE(GetSettingsFileName(), At("config/pellarix/PX.INI"));
        // Asking for the name must not create a folder. The topmost missing folder is checked, so
        // nothing below it can exist either.
        QVERIFY(!QFileInfo::exists(At("config")));
    }
};

// Creates a QCoreApplication, so no display is needed, and applicationDirPath has an application
// to ask when the rows are built.
QTEST_GUILESS_MAIN(TestUtils)
#include "tst_utils.moc"
