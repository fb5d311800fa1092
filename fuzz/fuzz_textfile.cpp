// libFuzzer target: arbitrary bytes as a file for the text preview: every line found forward is
// found again backward and from inside it, and each line's shown text maps back to its bytes.
// SPDX-License-Identifier: MIT
#include "InputFile.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString fileName = WriteInputFile(data, size);

    const bool expandTabs = size > 0 && (data[0] & 1);
    // Every tab size the viewer takes, 1 to 255.
    const int tabSize = size > 1 ? data[1] % 255 + 1 : 8;
    TTextFile text;
    Check(text.Open(fileName) == toOpened);
    for (qint64 start = 0; start < text.Size();) {
        const qint64 next = text.NextLine(start);
        Check(next > start && next <= text.Size());
        Check(next - start <= 2 * TTextFile::LineBreakWidth + 3);
        Check(text.PreviousLine(next) == start);
        Check(text.LineAt(start) == start && text.LineAt(next - 1) == start);
        const QByteArray line = text.Line(start);
        Check(line.size() <= next - start);
        const TShownLine shown = ShowTextLine(line, expandTabs, tabSize);
        Check(shown.Columns.size() == std::size_t(line.size()) + 1);
        for (std::size_t i = 1; i < shown.Columns.size(); ++i)
            Check(shown.Columns[i] >= shown.Columns[i - 1]);
        Check(shown.ByteAtColumn(shown.Width() + 1) == line.size());
        start = next;
    }
    return 0;
}
