// The reference for bench_xlsx: libxlsxwriter writing the rows of that benchmark (one sheet of
// 10,000 rows × 12 columns, a bold header, widths, the frozen first row, date cells) to a file.
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Must equal kBaris in xlsx_bench.cpp for the two results to be comparable.
constexpr int kBaris = 10'000;

// One row with its texts indexed by sheet column. Columns 8 and 9 stay "" in teks, since their
// dates are held in aju and selesai.
struct Baris {
    std::array<std::string, 12> teks; // "" for an empty cell or a date column
    lxw_datetime aju{};
    std::optional<lxw_datetime> selesai;
};

// The days from 1 January 2026 as a calendar date (the year 2026 only: i % 300 stays inside it).
lxw_datetime tanggal(int hari)
{
    static const int bulan[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = 0;
    while (hari >= bulan[m])
        hari -= bulan[m++];
    // The loop leaves a zero-based month and day. For example, 59 loses 31 and then 28, leaving
    // month 2 and day 0, which is 1 March; the largest input, 299, gives 27 October.
    return {2026, m + 1, hari + 1, 0, 0, 0};
}

const std::vector<Baris> &baris()
{
    static const std::vector<Baris> b = [] {
        std::vector<Baris> hasil(kBaris);
        for (int i = 0; i < kBaris; ++i) {
            const std::string n = std::to_string(i);
            // The rows already exist, so they are filled in place; any text not assigned remains
            // empty.
            Baris &r = hasil[std::size_t(i)];
            r.teks[0] = std::string(1, char('A' + i % 26)) + "-" + std::to_string(i / 26 + 1);
            r.teks[1] = "Cluster " + std::to_string(i % 12);
            r.teks[2] = "36/72";
            r.teks[3] = "Konsumen Nomor " + n + " & Keluarga";
            r.teks[4] = "PPJB/" + n + "/2026";
            r.teks[5] = i % 3 ? "Ya" : "";
            r.teks[6] = "Proses";
            r.teks[7] = i % 2 ? "SHM " + n : "";
            r.teks[10] = i % 5 ? "" : "di notaris <Surabaya>";
            r.teks[11] = n;
            r.aju = tanggal(i % 300);
            // Three rows in four keep an empty optional and get no completion date cell.
            if (i % 4 == 0)
                r.selesai = lxw_datetime{2026, 6, 1, 0, 0, 0};
        }
        return hasil;
    }();
    return b;
}

const char *const kJudul[] = {"Blok",
                              "Cluster",
                              "Tipe",
                              "Konsumen",
                              "No. PPJB",
                              "Akad",
                              "Status",
                              "Nomor Dokumen",
                              "Tanggal Pengajuan",
                              "Tanggal Selesai",
                              "Keterangan",
                              "ID Unit (jangan diubah)"};
// One width per title, with the same values as in xlsx_bench.cpp.
const double kLebar[] = {10, 16, 18, 26, 26, 7, 12, 26, 18, 16, 30, 22};

void BM_libxlsxwriter(benchmark::State &state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "lotwise_bench_xlsxwriter.xlsx").string();
    for (auto _ : state) {
        // workbook_close writes the file and frees the workbook with its sheet and formats, so
        // each iteration has to create all of them anew.
        lxw_workbook *wb = workbook_new(path.c_str());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Sertifikat");
        lxw_format *tebal = workbook_add_format(wb);
        format_set_bold(tebal);
        // A workbook stores a date as a serial number; without this format the cell would show
        // that number.
        lxw_format *tgl = workbook_add_format(wb);
        format_set_num_format(tgl, "dd/mm/yyyy");
        for (int c = 0; c < 12; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), kLebar[c], nullptr);
        // Row 1, column 0 is the first cell that scrolls, so the header row stays in view and no
        // column is frozen.
        worksheet_freeze_panes(ws, 1, 0);
        for (int c = 0; c < 12; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), kJudul[c], tebal);
        for (int r = 0; r < kBaris; ++r) {
            const Baris &b = baris()[std::size_t(r)];
            // Sheet row 0 holds the header, so data row r goes to sheet row r + 1.
            const lxw_row_t row = lxw_row_t(r + 1);
            // Empty texts write no cell at all, which also leaves the two date columns to the
            // calls below.
            for (int c = 0; c < 12; ++c)
                if (!b.teks[std::size_t(c)].empty())
                    worksheet_write_string(ws, row, lxw_col_t(c), b.teks[std::size_t(c)].c_str(), nullptr);
            // The library takes a non-const pointer, while the shared rows are const, hence the
            // local copy.
            lxw_datetime aju = b.aju;
            worksheet_write_datetime(ws, row, 8, &aju, tgl);
            if (b.selesai) {
                lxw_datetime s = *b.selesai;
                worksheet_write_datetime(ws, row, 9, &s, tgl);
            }
        }
        // Closing is where the file gets assembled, so it belongs to the timed work and is where a
        // write error shows up. The break is needed because SkipWithError does not end the loop.
        if (workbook_close(wb) != LXW_NO_ERROR) {
            state.SkipWithError("libxlsxwriter could not write the file");
            break;
        }
    }
    // Reached after an error as well, so the file is not left in the temporary directory.
    std::remove(path.c_str());
}
BENCHMARK(BM_libxlsxwriter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
