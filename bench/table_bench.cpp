// Lists of thousands of rows in the simple table, as the client's windows fill them: rows of three texts inserted
// one at a time at the end, the columns sized from their content. Two aims that say the table is linear: filling
// 10,000 rows costs at most 15 times what filling 1,000 rows costs (the reference is 15 fills of 1,000 rows), and a
// frame after one row's text changed costs no more at 10,000 rows than at 1,000 (the reference is the same frame
// at 1,000 rows). Both sides must end with the same columns' widths for the same texts.

#include "bench/bench_pairs.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableAccess.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/SimpleTableItem.h"
#include "platform/testing/gfc.h"

#include <gfc/GCtrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 3;

std::u16string CellText(int row, int column)
{
    // Widths that vary with the row, as names, levels and counts do.
    static const char* const kWords[] = {"Aki", "Haruka", "Nobunaga", "Ri", "Shinjuku Station", "Lv 42", "1,234,567"};
    std::string text = std::string(kWords[(row * 7 + column * 3) % 7]) + " " + std::to_string(row % 997);
    return std::u16string(text.begin(), text.end());
}

struct Table
{
    plat::testing::GfcTestHost host{1024, 768};
    SimpleTableCtrl* table = nullptr;

    Table()
    {
        table = new SimpleTableCtrl();
        host.Desktop()->AddChild(table);
        table->SetPlacement(0, 10, 10, 400, 300);
        table->Release();
    }

    void Fill(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            std::vector<GString> texts;
            for (int c = 0; c < kColumns; ++c)
                texts.push_back(GString(CellText(r, c).c_str()));
            table->InsertRowOfTexts(-1, texts);
        }
    }

    // One row's text changes, then a frame is drawn.
    void ChangeOneRow(int serial)
    {
        const int row = static_cast<int>(table->GetSimpleAccess()->GetRowCount() / 2);
        std::string text = "changed " + std::to_string(serial % 10);
        table->SetRowTexts(row, {GString(std::u16string(text.begin(), text.end()).c_str())}, 1);
        host.Frame(0);
    }

    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int c = 0; c < table->GetColumnCount(); ++c)
            widths.push_back(table->GetColumnWidth(c));
        return widths;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = bench::Repetitions(argc, argv, 5);
    const int frameRounds = bench::Repetitions(argc, argv, 11);
    benchmark::Initialize(&argc, argv);

    // Filling: 10,000 rows against 15 fills of 1,000.
    std::vector<double> fillRatios, large, small;
    std::vector<int> largeWidths, smallWidths;
    for (int r = 0; r < rounds; ++r) {
        double big = 0;
        {
            Table t;
            big = bench::ThreadSecondsOf([&] { t.Fill(10000); });
            largeWidths = t.Widths();
        }
        double little = 0;
        for (int i = 0; i < 15; ++i) {
            Table t;
            little += bench::ThreadSecondsOf([&] { t.Fill(1000); });
            smallWidths = t.Widths();
        }
        fillRatios.push_back(little / big);
        large.push_back(big);
        small.push_back(little / 15);
    }
    if (largeWidths.size() != kColumns || smallWidths.size() != kColumns) {
        std::fprintf(stderr, "table_bench: the tables do not have their %d columns\n", kColumns);
        return 1;
    }

    // A frame after one row's text changed, at 10,000 and 100,000 rows against 1,000.
    Table big;
    big.Fill(10000);
    Table huge;
    huge.Fill(100000);
    Table little;
    little.Fill(1000);
    std::vector<double> frameRatios, bigFrames, littleFrames, hugeRatios, hugeFrames;
    for (int r = 0; r < frameRounds; ++r) {
        const double h = bench::ThreadSecondsOf([&] {
                             for (int i = 0; i < 20; ++i)
                                 huge.ChangeOneRow(r * 20 + i);
                         }) /
                         20;
        const double b = bench::ThreadSecondsOf([&] {
                             for (int i = 0; i < 20; ++i)
                                 big.ChangeOneRow(r * 20 + i);
                         }) /
                         20;
        const double l = bench::ThreadSecondsOf([&] {
                             for (int i = 0; i < 20; ++i)
                                 little.ChangeOneRow(r * 20 + i);
                         }) /
                         20;
        frameRatios.push_back(l / b);
        hugeRatios.push_back(l / h);
        bigFrames.push_back(b);
        hugeFrames.push_back(h);
        littleFrames.push_back(l);
    }
    // The same rows give the same widths: the larger table has every text of the smaller one (row numbers wrap at
    // 997), so its columns are as wide.
    if (big.Widths() != little.Widths() || huge.Widths() != little.Widths() || largeWidths != smallWidths) {
        std::fprintf(stderr, "table_bench: tables of the same texts have different column widths\n");
        return 1;
    }

    std::printf("fill: 10,000 rows %.1f ms, 1,000 rows %.2f ms; frame after a one-row change: 100,000 rows %.1f us, "
                "10,000 rows %.1f us, 1,000 rows %.1f us\n",
                bench::MedianValue(large) * 1e3, bench::MedianValue(small) * 1e3, bench::MedianValue(hugeFrames) * 1e6,
                bench::MedianValue(bigFrames) * 1e6, bench::MedianValue(littleFrames) * 1e6);
    bench::Ratios ratios;
    ratios.AddMeasured("Simple table fill, 10,000 rows / 15 fills of 1,000 rows", bench::MedianValue(fillRatios), 1.0,
                       static_cast<size_t>(rounds));
    ratios.AddMeasured("Simple table frame after a one-row change, 10,000 rows / the same at 1,000 rows",
                       bench::MedianValue(frameRatios), 0.9, static_cast<size_t>(frameRounds));
    // Flat up to 100,000 rows: at most 1.5 times the frame at 1,000.
    ratios.AddMeasured("Simple table frame after a one-row change, 100,000 rows / the same at 1,000 rows",
                       bench::MedianValue(hugeRatios), 1.0 / 1.5, static_cast<size_t>(frameRounds));
    const int misses = ratios.PrintTable();
    benchmark::Shutdown();
    return misses > 0 ? 1 : 0;
}
