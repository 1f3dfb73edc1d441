/*
 * Builds the cells and column layouts of two tables, one of contracts and one of payments, and
 * hands them to the list-row base class. A column function sets titles, proportions and least
 * widths; a row's nested cell bundle then creates the widgets in that same column order. The
 * bundle is made before the row itself, since the base constructor already needs the widget list
 * while the row keeps pointers to some of the same widgets. Text helpers turn amounts, dates and
 * names into cell lines. No state is shared between rows, so rows line up only when they are given
 * equal columns.
 */
#include "screens/titipan/titipan_tabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

#include "theme.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/tooltip_polos.h"

namespace lotwise::titipan {

namespace {

// An empty lower text is passed on as no second line at all, not as a blank one. The expanding
// policy lets the cell take the width its column offers.
TeksDua *dua(const QString &atas, const QString &bawah, bool kanan = false,
             std::optional<WarnaTema> warna = std::nullopt)
{
    auto *t = new TeksDua(atas, bawah.isEmpty() ? std::nullopt : std::optional<QString>(bawah), kanan, warna);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

TeksTema *angka(const QString &teks, WarnaTema warna)
{
    auto *t = new TeksTema(teks, GayaTeksTema::dengan(13.5, 600, warna, 1, Qt::AlignRight | Qt::AlignVCenter));
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return t;
}

QString rp(qint64 n)
{
    return QStringLiteral("Rp ") + ribuan(n);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Columns and texts

namespace {

// A title wraps at its spaces; an amount column keeps room for a ten-digit amount.
QList<KolomDaftar> denganMin(QList<KolomDaftar> kolom)
{
    // Only columns without a fixed width get a least width from their title; the action columns
    // keep their 96 or 120.
    for (KolomDaftar &k : kolom)
        if (!k.lebar)
            k.lebarMin = KolomDaftar::lebarMinUntuk(k.label, GayaJudul::bawaan(), k.kanan);
    return kolom;
}

} // namespace

QList<KolomDaftar> kolomKontrak()
{
    // The order here must match the order of the widget list in BarisKontrak::Sel, because cells
    // and columns are paired by position. A column added or moved here needs the same change
    // there.
    return denganMin({
        {QStringLiteral("Konsumen · Kontrak"), 4, std::nullopt, false},
        {QStringLiteral("Unit"), 3, std::nullopt, false},
        {QStringLiteral("Total Titipan"), 2, std::nullopt, true},
        {QStringLiteral("Sudah Dibayar"), 2, std::nullopt, true},
        {QStringLiteral("Sisa"), 2, std::nullopt, true},
        {QString(), 1, 96, true},
    });
}

QList<KolomDaftar> kolomRiwayat(const QList<PembayaranTitipan> &isi)
{
    QList<KolomDaftar> kolom = denganMin({
        {QStringLiteral("No. Bukti · Tanggal"), 4, std::nullopt, false},
        {QStringLiteral("Konsumen · Unit"), 4, std::nullopt, false},
        {QStringLiteral("Kontrak · Keterangan"), 5, std::nullopt, false},
        {QStringLiteral("Metode"), 2, std::nullopt, false},
        {QStringLiteral("Nominal · Petugas"), 3, std::nullopt, true},
        {QString(), 1, 120, true},
    });
    // The cells' first lines are drawn in the rows' 13.5-pixel semibold and wrap at no space.
    const QFontMetricsF fm(Tema::aktif().fontPx(13.5, 600));
    // Measures the widest single word, since a cell can break only at spaces. Words 40.0 and 61.2
    // pixels wide give 62: rounding up keeps the column from being a fraction too narrow. Empty
    // text gives 0.
    const auto kataTerlebar = [&](const QString &teks) {
        qreal w = 0;
        for (const QString &kata : teks.split(u' ', Qt::SkipEmptyParts))
            w = std::max(w, fm.horizontalAdvance(kata));
        return int(std::ceil(w));
    };
    for (const PembayaranTitipan &p : isi) {
        // Indexes 0 and 3 are the voucher and method columns of the list above and must follow any
        // reordering. Taking the maximum means content can widen a column but never push it below
        // its title's width; with no payments the title widths stand.
        kolom[0].lebarMin = std::max(kolom[0].lebarMin, kataTerlebar(p.nomor()));
        kolom[3].lebarMin = std::max(kolom[3].lebarMin, kataTerlebar(p.metode()));
    }
    return kolom;
}

QString unitKontrak(const KontrakTitipan &k)
{
    return gabungIsi({judulKapital(baca::s(k.data, "sprop_cluster")), baca::s(k.data, "sprop_type")});
}

QString infoBukti(const PembayaranTitipan &p)
{
    const std::optional<QDateTime> t = p.tanggal();
    // Either part may be absent: without a date, receipt number 17 gives just "Kuitansi 17", and
    // with neither the line is empty, so the cell shows the voucher number alone.
    return gabungIsi({t ? dmy(t->date()) : QString(),
                      p.kuitansi().isEmpty() ? QString() : QStringLiteral("Kuitansi ") + p.kuitansi()});
}

QString infoPetugas(const PembayaranTitipan &p)
{
    // A count of 3 appends " · 3 termin"; a count of 1 or less leaves the clerk's name alone.
    if (p.jumlahBaris >= 2)
        return p.petugas() + QStringLiteral(" · ") + QString::number(p.jumlahBaris) + QStringLiteral(" termin");
    return p.petugas();
}

// ---------------------------------------------------------------------------------------------
// BarisKontrak

struct BarisKontrak::Sel {
    QList<QWidget *> isi;
    Tombol *bayar = nullptr;
    TeksTema *dibayar = nullptr;
    TeksTema *sisa = nullptr;
    TeksDua *unit = nullptr;

    // Creates every widget of the row and remembers those the row later exposes. The pointers are
    // also entries of the list, so they refer to the displayed widgets themselves.
    Sel(const KontrakTitipan &k, const IndeksKontrakTitipan &i, std::function<void()> onBayar)
    {
        GayaTombol g = GayaTombol::tonal();
        g.tinggi = 34;
        g.ukuranTeks = 13;
        g.padding = 12;
        bayar = new Tombol(QStringLiteral("Bayar"), std::move(onBayar), nullptr, g);
        bayar->setObjectName(QStringLiteral("titipan.tombolBayar"));
        // The button and the remainder cell follow the same test: at 0 or below the button is
        // disabled and the cell reads "Lunas"; from 1 upward the button works and the amount is
        // shown.
        bayar->setEnabled(i.sisa > 0);
        auto *aksi = new QWidget;
        aksi->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(aksi);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        h->addWidget(bayar);
        dibayar = angka(rp(i.dibayar), i.dibayar < 1 ? WarnaTema(&Tok::teksRedup) : WarnaTema(&Tok::sukses));
        sisa = i.sisa > 0 ? angka(rp(i.sisa), &Tok::teks) : angka(QStringLiteral("Lunas"), &Tok::sukses);
        unit = dua(baca::s(k.data, "sprop_blok"), unitKontrak(k));
        isi = {dua(baca::s(k.data, "cus_nm"), baca::s(k.data, "arkon_no")),
               unit,
               angka(rp(i.total), &Tok::teks),
               dibayar,
               sisa,
               aksi};
    }
};

// The contract is copied, not moved, into the delegated call: the cell bundle reads it in the same
// argument list, and the order in which arguments are evaluated is not fixed.
BarisKontrak::BarisKontrak(KontrakTitipan kontrak, const IndeksKontrakTitipan &angka, bool terakhir,
                           std::function<void()> onBuka, std::function<void()> onBayar, QWidget *parent)
    : BarisKontrak(kontrak, Sel(kontrak, angka, std::move(onBayar)), terakhir, std::move(onBuka), parent)
{
}

BarisKontrak::BarisKontrak(KontrakTitipan kontrak, Sel sel, bool terakhir, std::function<void()> onBuka,
                           QWidget *parent)
    : BarisDaftar(kolomKontrak(), sel.isi, terakhir, true, std::move(onBuka), parent)
    , _kontrak(std::move(kontrak))
    , _bayar(sel.bayar)
    , _dibayar(sel.dibayar)
    , _sisa(sel.sisa)
    , _unit(sel.unit)
{
    setObjectName(QStringLiteral("titipan.barisKontrak"));
}

// ---------------------------------------------------------------------------------------------
// BarisRiwayat

struct BarisRiwayat::Sel {
    QList<QWidget *> isi;
    IkonBulat *cetak = nullptr;
    IkonBulat *unduh = nullptr;
    QWidget *menu = nullptr;
    TeksDua *keterangan = nullptr;
    TeksDua *nominal = nullptr;
    TeksDua *bukti = nullptr;

    // The menu may be null, in which case the row has only the two receipt buttons. Otherwise the
    // layout reparents it to the action cell, so it is destroyed with that cell.
    Sel(const PembayaranTitipan &p, std::function<void(bool)> onKuitansi, QWidget *menuBaris)
        : menu(menuBaris)
    {
        GayaIkonBulat gi;
        gi.ukuran = 36;
        gi.ukuranIkon = 19;
        // Each button holds its own copy of the callback and passes true for printing or false for
        // downloading. The check matters because calling an empty std::function throws.
        cetak = new IkonBulat(
            QStringLiteral("print"), QStringLiteral("Cetak kuitansi"),
            [onKuitansi] {
                if (onKuitansi)
                    onKuitansi(true);
            },
            false, nullptr, gi);
        cetak->setObjectName(QStringLiteral("titipan.cetak"));
        cetak->setWarnaIkon(WarnaTema(&Tok::aksen));
        unduh = new IkonBulat(
            QStringLiteral("download"), QStringLiteral("Unduh kuitansi (PDF)"),
            [onKuitansi] {
                if (onKuitansi)
                    onKuitansi(false);
            },
            false, nullptr, gi);
        unduh->setObjectName(QStringLiteral("titipan.unduh"));
        auto *aksi = new QWidget;
        aksi->setAttribute(Qt::WA_TranslucentBackground);
        auto *h = new QHBoxLayout(aksi);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addStretch(1);
        h->addWidget(cetak);
        h->addWidget(unduh);
        if (menu)
            h->addWidget(menu);

        bukti = dua(p.nomor(), infoBukti(p));
        keterangan = dua(p.kontrak(), catatanTitipan(p));
        setTooltipPolos(keterangan, p.keterangan());
        nominal = dua(rp(p.total), infoPetugas(p), true);
        const QString cluster = judulKapital(baca::s(p.data, "sprop_cluster"));
        isi = {bukti,      dua(p.konsumen(), p.blok() + QStringLiteral(" · ") + cluster),
               keterangan, dua(p.metode(), baca::s(p.data, "bnk_nm")),
               nominal,    aksi};
    }
};

// Without given columns the row measures its own payment only, so two such rows with vouchers of
// different lengths can get different widths. Rows of one table should therefore receive one
// common list. The payment is copied because both the cells and this fallback still read it.
BarisRiwayat::BarisRiwayat(PembayaranTitipan bayar, bool terakhir, std::function<void(bool cetak)> onKuitansi,
                           QWidget *menu, QList<KolomDaftar> kolom, QWidget *parent)
    : BarisRiwayat(bayar, Sel(bayar, std::move(onKuitansi), menu),
                   kolom.isEmpty() ? kolomRiwayat({bayar}) : std::move(kolom), terakhir, parent)
{
}

// The empty function in the base call is the row's tap action: only the buttons and the menu
// respond.
BarisRiwayat::BarisRiwayat(PembayaranTitipan bayar, Sel sel, QList<KolomDaftar> kolom, bool terakhir, QWidget *parent)
    : BarisDaftar(std::move(kolom), sel.isi, terakhir, true, {}, parent)
    , _bayar(std::move(bayar))
    , _cetak(sel.cetak)
    , _unduh(sel.unduh)
    , _menu(sel.menu)
    , _keterangan(sel.keterangan)
    , _nominal(sel.nominal)
    , _bukti(sel.bukti)
{
    setObjectName(QStringLiteral("titipan.barisRiwayat"));
}

} // namespace lotwise::titipan
