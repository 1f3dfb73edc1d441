/*
 * Lays out an activity log as a PDF report: total tiles, a recap per user, a recap per project
 * and, on request, the entries day by day. buatLaporanLogPdf drives it all: kelompokkan sorts the
 * entries into groups, the two table builders turn groups into rows, tambahRincian adds the day
 * sections and aturHalaman supplies the header and footer drawn on the pages. Groups and sorted
 * lists hold pointers into the report's entry list, so that list must stay alive and unchanged
 * until the tables are built. Between the long passes the coroutine gives the event loop a turn.
 */
#include "services/log_aktivitas_pdf.h"

#include <QFont>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>

#include "services/font_dokumen.h"
#include "services/log_katalog.h"
#include "services/tabel_pdf.h"
#include "utils/format.h"

namespace lotwise {

namespace {

using namespace tabel_pdf;

const QColor kRedup(107, 107, 118);
const QColor kJudul(24, 22, 121);
const QColor kLatar(243, 243, 247);
const QColor kGaris(220, 220, 227);
const QString kJudulLaporan = QStringLiteral("Laporan Aktivitas Pengguna");
const QString kTitik = QStringLiteral("  ·  ");
// Fills a table cell that would otherwise be empty, such as a missing role, time or detail.
const QString kStrip = QStringLiteral("–");

// What the recap tables count of a group of entries.
struct Hitung {
    // Can be larger than the four counters below together, because entries of other categories
    // count here only: 10 entries of which 3 fall elsewhere give a total of 10 and a sum of 7.
    int total = 0;
    int tindakLanjut = 0;
    int input = 0;
    int onboarding = 0;
    int alarm = 0;

    void tambah(const EntriLog &e)
    {
        ++total;
        switch (kategoriAksi(e.aksi)) {
        case KategoriLog::tindakLanjut:
            ++tindakLanjut;
            break;
        case KategoriLog::input:
            ++input;
            break;
        case KategoriLog::onboarding:
            ++onboarding;
            break;
        case KategoriLog::alarm:
            ++alarm;
            break;
        default:
            break;
        }
    }
};

struct Kelompok {
    QString kunci;
    // Points into the list given to kelompokkan and owns nothing; changing or destroying that list
    // leaves these pointers dangling.
    QList<const EntriLog *> entri;
    Hitung hitung;
};

// Groups by key in the order of first appearance, then the largest first (ties keep that order).
QList<Kelompok> kelompokkan(const QList<EntriLog> &entri, const std::function<QString(const EntriLog &)> &kunci)
{
    QList<Kelompok> hasil;
    // Maps a key to its index in hasil. An index survives the list's growth, which a pointer to a
    // group would not; the final sort makes the indexes stale, so they are of no use after the
    // loop.
    QHash<QString, qsizetype> posisi;
    for (const EntriLog &e : entri) {
        const QString k = kunci(e);
        auto it = posisi.constFind(k);
        if (it == posisi.constEnd()) {
            // The size before the append is the index the new group is about to get.
            it = posisi.insert(k, hasil.size());
            hasil.append(Kelompok{k, {}, {}});
        }
        // The reference is taken after the append, since appending may move the groups in memory.
        Kelompok &g = hasil[*it];
        g.entri.append(&e);
        g.hitung.tambah(e);
    }
    // Totals of 3, 5 and 3 come out as 5, 3, 3, with the two threes in the order in which their
    // keys first appeared.
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const Kelompok &a, const Kelompok &b) { return a.hitung.total > b.hitung.total; });
    return hasil;
}

QString angka(qint64 n)
{
    return ribuan(n);
}

Sel kanan(qint64 n, bool tebal = false)
{
    return Sel{angka(n), Qt::AlignRight, tebal};
}

Teks judulBagian(const QString &teks)
{
    return Teks{teks, Huruf{11.5, true, kJudul}, Qt::AlignLeft, 14, 4, true};
}

// The recap tables and the day tables all start from this style, so a change here shows in each of
// them.
GayaTabel gayaTabel()
{
    GayaTabel g;
    g.isi = Huruf{8.4};
    g.judul = Huruf{7, true, kRedup};
    g.judulKapital = true;
    g.latarJudul = kLatar;
    g.garis = GarisTabel::baris;
    g.tebalGaris = 0.5;
    g.warnaGaris = kGaris;
    g.padX = 4;
    g.padY = 3;
    g.tengahVertikal = false;
    // A long detail is cut here, so that no row grows taller than a page.
    g.batasBaris = 6;
    return g;
}

Tabel tabelPengguna(const LaporanLog &l, const QList<Kelompok> &pengguna)
{
    Tabel t;
    t.gaya = gayaTabel();
    // The cells appended for a row further down must keep the order of these columns.
    t.kolom = {{QStringLiteral("Pengguna"), 0, 3.2, Qt::AlignLeft, true},
               {QStringLiteral("Jabatan"), 0, 2.2},
               {QStringLiteral("Proyek"), 0, 3.0},
               {QStringLiteral("Total"), 0, 1.1, Qt::AlignRight, true},
               {QStringLiteral("Tindak lanjut"), 0, 1.3, Qt::AlignRight},
               {QStringLiteral("Input"), 0, 1.2, Qt::AlignRight},
               {QStringLiteral("Onboarding"), 0, 1.3, Qt::AlignRight},
               {QStringLiteral("Alarm"), 0, 1.1, Qt::AlignRight},
               {QStringLiteral("Hari aktif"), 0, 1.2, Qt::AlignRight},
               {QStringLiteral("Terakhir aktif"), 0, 2.0}};
    for (const Kelompok &g : pengguna) {
        // A group is created together with its first entry, so front() exists. Name, user and role
        // are read from that entry alone: if a user's role changed within the range, the one in
        // the first listed entry is shown.
        const EntriLog &awal = *g.entri.front();
        QString nama = namaEntri(awal);
        if (!awal.user.isEmpty())
            nama += QStringLiteral(" (") + awal.user + u')';
        const QString jabatan = labelJabatan(awal.jabatan);
        QSet<QString> kunciProyek;
        QSet<QDate> hari;
        std::optional<QDateTime> terakhir;
        for (const EntriLog *e : g.entri) {
            // Without a proyekDari function the key is empty, and empty keys are left out, so the
            // project cell ends up as a dash.
            const QString k = l.proyekDari ? l.proyekDari(*e) : QString();
            if (!k.isEmpty())
                kunciProyek.insert(k);
            // An entry without a time counts in the total but not in the active days or the last
            // activity: three entries on two dates plus one undated give a total of 4 and 2 active
            // days.
            if (e->waktu) {
                hari.insert(e->waktu->date());
                if (!terakhir || *e->waktu > *terakhir)
                    terakhir = e->waktu;
            }
        }
        QStringList proyek;
        for (const QString &k : kunciProyek)
            proyek.append(l.namaProyek ? l.namaProyek(k) : k);
        // A QSet has no dependable order, so sorting is what gives the same report the same text
        // each time. It sorts the displayed names, not the keys.
        std::sort(proyek.begin(), proyek.end());
        t.baris.append({Sel{nama}, Sel{jabatan.isEmpty() ? kStrip : jabatan},
                        Sel{proyek.isEmpty() ? kStrip : proyek.join(QStringLiteral(", "))}, kanan(g.hitung.total, true),
                        kanan(g.hitung.tindakLanjut), kanan(g.hitung.input), kanan(g.hitung.onboarding),
                        kanan(g.hitung.alarm), kanan(hari.size()),
                        Sel{terakhir ? dmy(terakhir->date()) + u' ' + jam(*terakhir) : kStrip}});
    }
    return t;
}

Tabel tabelProyek(const LaporanLog &l, const QList<Kelompok> &proyek)
{
    Tabel t;
    t.gaya = gayaTabel();
    t.kolom = {{QStringLiteral("Proyek"), 0, 4.0, Qt::AlignLeft, true},
               {QStringLiteral("Aktivitas"), 0, 1.3, Qt::AlignRight, true},
               {QStringLiteral("Pengguna"), 0, 1.3, Qt::AlignRight},
               {QStringLiteral("Tindak lanjut"), 0, 1.5, Qt::AlignRight},
               {QStringLiteral("Input"), 0, 1.3, Qt::AlignRight},
               {QStringLiteral("Pengguna aktif"), 0, 6.0}};
    for (const Kelompok &g : proyek) {
        // Users are counted by their user field but listed by display name, so two users who share
        // a name count as 2 and appear once in the list.
        QSet<QString> user, nama;
        for (const EntriLog *e : g.entri) {
            user.insert(e->user);
            nama.insert(namaEntri(*e));
        }
        QStringList daftar(nama.begin(), nama.end());
        std::sort(daftar.begin(), daftar.end());
        // The group of entries without a project reaches namaProyek with an empty key, so that
        // function has to give a label for it.
        t.baris.append({Sel{l.namaProyek ? l.namaProyek(g.kunci) : g.kunci}, kanan(g.hitung.total, true),
                        kanan(user.size()), kanan(g.hitung.tindakLanjut), kanan(g.hitung.input),
                        Sel{daftar.join(QStringLiteral(", "))}});
    }
    return t;
}

// The day sections: newest first, entries without a time last as "Tanpa tanggal"; at most
// kBatasRincianLog entries, with a line naming how many were left out.
QCoro::Task<void> tambahRincian(DokumenPdf &d, const LaporanLog &l)
{
    // Only pointers are sorted; the report's own list keeps its order. The document and the report
    // are held by reference across the awaits below, so the caller must keep both alive until this
    // task completes.
    QList<const EntriLog *> urut;
    urut.reserve(l.entri.size());
    for (const EntriLog &e : l.entri)
        urut.append(&e);
    std::stable_sort(urut.begin(), urut.end(), [](const EntriLog *a, const EntriLog *b) {
        // Two dated entries compare by time and a dated one goes before an undated one. Two
        // undated ones compare as equal, so the stable sort leaves them in list order.
        if (a->waktu && b->waktu)
            return *a->waktu > *b->waktu;
        return a->waktu.has_value() && !b->waktu.has_value();
    });
    const qsizetype dirinci = std::min<qsizetype>(urut.size(), kBatasRincianLog);

    d.tambah(judulBagian(QStringLiteral("Rincian Aktivitas")));
    GayaTabel gaya = gayaTabel();
    const QList<Kolom> kolom{{QStringLiteral("Jam"), 34, 0},
                             {QStringLiteral("Pengguna"), 0, 2.6},
                             {QStringLiteral("Proyek"), 0, 2.2},
                             {QStringLiteral("Aktivitas"), 0, 2.4, Qt::AlignLeft, true},
                             {QStringLiteral("Detail"), 0, 8.0}};
    // Each pass handles one day and moves i itself at the end. The entry at i belongs to its own
    // day, so a pass takes at least one row and the loop moves on.
    for (qsizetype i = 0; i < dirinci;) {
        const std::optional<QDate> hari =
            urut.at(i)->waktu ? std::optional<QDate>(urut.at(i)->waktu->date()) : std::nullopt;
        qsizetype j = i;
        const auto samaHari = [&hari](const EntriLog *e) {
            return hari ? e->waktu && e->waktu->date() == *hari : !e->waktu.has_value();
        };
        // The day's count is of all its entries, those past the bound included.
        qsizetype akhirHari = i;
        // With a bound of 1000 and a day holding the entries at 990 to 1019, akhirHari becomes
        // 1020: the table gets 10 rows while the title says 30.
        while (akhirHari < urut.size() && samaHari(urut.at(akhirHari)))
            ++akhirHari;
        Tabel t;
        t.gaya = gaya;
        t.kolom = kolom;
        for (; j < dirinci && j < akhirHari; ++j) {
            // The rows of a long range are made a few hundred at a time, the window painting between.
            if (j > 0 && j % 400 == 0) {
                // j runs on across the days, so the turns come at entries 400, 800 and so on,
                // however many days those rows are spread over.
                QCoro::Task<void> g = beriGiliran();
                co_await g;
            }
            const EntriLog &e = *urut.at(j);
            t.baris.append({Sel{e.waktu ? jam(*e.waktu) : kStrip}, Sel{namaEntri(e)},
                            Sel{l.namaProyek ? l.namaProyek(l.proyekDari ? l.proyekDari(e) : QString()) : QString()},
                            Sel{infoAksi(e.aksi).label}, Sel{e.detail.isEmpty() ? kStrip : e.detail}});
        }
        const QString judul = (hari ? tanggalPanjang(*hari) : QStringLiteral("Tanpa tanggal")) + kTitik +
                              angka(akhirHari - i) + QStringLiteral(" aktivitas");
        d.tambah(Teks{judul, Huruf{8.6, true, kRedup}, Qt::AlignLeft, 8, 3, true});
        d.tambah(std::move(t));
        // j has stopped either at the end of the day or at the bound; in the second case the outer
        // loop ends as well.
        i = j;
    }
    if (dirinci < urut.size())
        d.tambah(Teks{
            angka(urut.size() - dirinci) + QStringLiteral(" aktivitas lainnya tidak dirinci (rincian dibatasi ") +
                angka(kBatasRincianLog) + QStringLiteral(" aktivitas terbaru; ringkasan di atas menghitung semuanya)."),
            Huruf{8.4, false, kRedup}, Qt::AlignLeft, 8, 0});
}

AturHalaman aturHalaman(const LaporanLog &l)
{
    AturHalaman a;
    a.tepi = QMarginsF(32, 28, 32, 26);
    // The texts are prepared as locals because the header closure captures by copy: using l inside
    // it would copy the whole report with all its entries.
    const QString periode = l.periode;
    const QString perusahaan = l.perusahaan;
    const QString saringan = l.saringan.join(kTitik);
    const QString dicetak = QStringLiteral("Dicetak ") + dmy(l.dicetakPada.date()) + u' ' + jam(l.dicetakPada) +
                            QStringLiteral(" oleh ") + l.dicetakOleh;
    // The return value is the height taken up by the header, including the gap below it.
    a.kepala = [=](Kanvas &k, const QRectF &area, int halaman, int) -> qreal {
        // Later pages get a single line with the title and period; the full block is drawn on the
        // first page only.
        if (halaman > 1) {
            const Huruf h{8, false, kRedup};
            k.teks(QRectF(area.left(), area.top(), area.width(), k.tinggi(h)), kJudulLaporan + kTitik + periode, h);
            return k.tinggi(h) + 8;
        }
        const Huruf judul{17, true}, sub{9, false, kRedup}, saring{8.4, false, kRedup};
        const Huruf per{9.4, true}, cetak{8, false, kRedup};
        const QString teksPeriode = QStringLiteral("Periode: ") + periode;
        // The right-hand block takes what it needs, up to half the width; the left one the rest.
        const qreal kananW =
            std::min(area.width() / 2, std::max(k.lebar(per, teksPeriode), k.lebar(cetak, dicetak)) + 1);
        // In an area 500 wide, a widest right-hand text of 180 gives 181 on the right and 303 on
        // the left; a text of 300 is capped at 250 and leaves 234.
        const qreal kiriW = area.width() - kananW - 16;
        qreal y = area.top();
        y += k.teks(QRectF(area.left(), y, kiriW, k.tinggi(judul)), kJudulLaporan, judul);
        y += 2;
        y += k.teks(QRectF(area.left(), y, kiriW, k.tinggi(sub)), QStringLiteral("Lotwise") + kTitik + perusahaan, sub);
        if (!saringan.isEmpty())
            y += k.teks(QRectF(area.left(), y, kiriW, k.tinggi(saring)), QStringLiteral("Saringan: ") + saringan,
                        saring);
        // The right-hand block keeps its own running position, as the two blocks can differ in
        // height; the filter line, for instance, is on the left and may be absent.
        qreal yk = area.top();
        const QRectF kotakKanan(area.right() - kananW, yk, kananW, k.tinggi(per));
        yk += k.teks(kotakKanan, teksPeriode, per, Qt::AlignRight);
        yk += k.teks(QRectF(area.right() - kananW, yk, kananW, k.tinggi(cetak)), dicetak, cetak, Qt::AlignRight);
        // The rule goes below whichever block reaches further down.
        const qreal garis = std::max(y, yk) + 8;
        k.garis(QPointF(area.left(), garis), QPointF(area.right(), garis), 1.2, Qt::black);
        // Turns a page position back into a height: with the area's top at 28 and the rule at 80,
        // the header takes 52 + 12 = 64.
        return garis - area.top() + 12;
    };
    a.kaki = [](Kanvas &k, const QRectF &area, int halaman, int total) -> qreal {
        const Huruf h{7.4, false, kRedup};
        const qreal t = k.tinggi(h);
        // One box along the bottom edge serves both texts, the name at its left and the page
        // number at its right.
        const QRectF kotak(area.left(), area.bottom() - t, area.width(), t);
        k.teks(kotak, QStringLiteral("Lotwise"), h);
        k.teks(kotak,
               QStringLiteral("Halaman ") + QString::number(halaman) + QStringLiteral(" dari ") +
                   QString::number(total),
               h, Qt::AlignRight);
        return t + 8;
    };
    return a;
}

} // namespace

// The report is taken by value so that it lives in this coroutine's frame: the groups, the
// grouping function and tambahRincian all refer to it across the awaits.
QCoro::Task<QByteArray> buatLaporanLogPdf(LaporanLog laporan)
{
    const FontDokumen font = fontInter(WajahInter::semiBold);

    DokumenPdf d(font, kJudulLaporan);
    d.aturPenulis(laporan.dicetakOleh);
    d.aturHalaman(aturHalaman(laporan));

    const QList<EntriLog> &entri = laporan.entri;
    // An empty report gets this one sentence and skips all grouping, tiles and tables.
    if (entri.isEmpty()) {
        d.tambah(Teks{QStringLiteral("Tidak ada aktivitas pada periode & saringan ini."), Huruf{8.4}});
    } else {
        const QList<Kelompok> pengguna = kelompokkan(entri, kunciPengguna);
        // Each pass over a long range's entries ends with a turn of the event loop.
        QCoro::Task<void> g1 = beriGiliran();
        co_await g1;
        // Without a proyekDari function every entry gets the empty key, which makes one group and
        // so no project table below.
        QList<Kelompok> proyek = kelompokkan(
            entri, [&laporan](const EntriLog &e) { return laporan.proyekDari ? laporan.proyekDari(e) : QString(); });
        // The entries of no project after all others.
        std::stable_partition(proyek.begin(), proyek.end(), [](const Kelompok &g) { return !g.kunci.isEmpty(); });
        Hitung semua;
        for (const EntriLog &e : entri)
            semua.tambah(e);
        QCoro::Task<void> g2 = beriGiliran();
        co_await g2;

        // The number of users is the number of groups, so entries with the same kunciPengguna key
        // count as one user.
        d.tambah(DeretUbin{{{QStringLiteral("Total aktivitas"), angka(semua.total)},
                            {QStringLiteral("Pengguna aktif"), angka(pengguna.size())},
                            {QStringLiteral("Tindak lanjut"), angka(semua.tindakLanjut)},
                            {QStringLiteral("Input data"), angka(semua.input)},
                            {QStringLiteral("Onboarding"), angka(semua.onboarding)},
                            {QStringLiteral("Alarm"), angka(semua.alarm)}},
                           6,
                           4,
                           QMarginsF(10, 7, 10, 7),
                           Huruf{7.6, false, kRedup},
                           Huruf{15, true, kJudul},
                           kLatar});
        d.tambah(judulBagian(QStringLiteral("Rekap per Pengguna")));
        d.tambah(tabelPengguna(laporan, pengguna));
        QCoro::Task<void> g3 = beriGiliran();
        co_await g3;
        // A single group would only repeat the totals. The group without a project counts here, so
        // one project plus some untagged entries is enough for the table.
        if (proyek.size() >= 2) {
            d.tambah(judulBagian(QStringLiteral("Rekap per Proyek")));
            d.tambah(tabelProyek(laporan, proyek));
        }
        if (laporan.rincian) {
            QCoro::Task<void> r = tambahRincian(d, laporan);
            // Awaited on the spot, which keeps the references to d and laporan valid for as long
            // as the task runs.
            co_await r;
        }
    }
    // The document stays in this frame until the writing task has completed, so the task can go on
    // using it between its turns.
    QCoro::Task<QByteArray> t = d.tulis();
    co_return co_await t;
}

} // namespace lotwise
