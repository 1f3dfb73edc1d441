/*
 * Turns a team report and the follow-up notes kept by TindakLanjutStore into the lists, counts and
 * texts that a view displays. Control starts in baca, which asks the store once per section and
 * sorts the duties into open and followed-up indices. The other functions work on that snapshot
 * without going back to the store, so a note added later shows only after a new reading. For a
 * page, divisiEfektif settles the division, bagianDivisi narrows the sections, and hitungStatus
 * and bagianTab work on what remains.
 */
#include "services/tampil_laporan_tim.h"

#include <algorithm>
#include <utility>

namespace lotwise {

namespace tampil_tim {

namespace {

// These words are both the visible label and the value that lolosTab and itemDialog compare with.
// Each must stay free of spaces, because kataPertama cuts a label at its first space.
const QString kSemua = QStringLiteral("Semua");
const QString kBelum = QStringLiteral("Belum");
const QString kSudah = QStringLiteral("Sudah");

// Searches linearly and appends unknown keys at the end, so the list keeps the order of first
// occurrence, which a hash would lose.
template <typename T> void tambahHitung(QList<T> &daftar, const QString &kunci)
{
    for (auto &p : daftar)
        if (p.first == kunci) {
            ++p.second;
            return;
        }
    daftar.append({kunci, 1});
}

} // namespace

BagianTerbaca baca(const BagianLaporan &bagian)
{
    BagianTerbaca b;
    b.bagian = bagian;
    QList<std::pair<QString, QString>> kunci;
    kunci.reserve(bagian.item.size());
    for (const ItemLaporan &i : bagian.item)
        kunci.append({i.kunci, i.jenis});
    // One call answers for the whole section with a single pass over the stored notes, where
    // calling hariIni per duty would scan them again each time. The answers come back in the order
    // of the keys, so index i here is also index i in bagian.item.
    b.catatan = TindakLanjutStore::hariIniBanyak(kunci);
    for (int i = 0; i < b.catatan.size(); ++i) {
        const std::optional<CatatanTL> &c = b.catatan.at(i);
        // A duty whose latest note of today is a cancellation also arrives as none and so counts
        // as open again.
        if (!c) {
            b.belum.append(i);
            continue;
        }
        b.sudah.append(i);
        tambahHitung(b.alasan, c->alasan);
        tambahHitung(b.oleh, c->oleh.isEmpty() ? c->user : c->oleh);
    }
    // The sort must be stable to keep first-met order among equal counts: A 1, B 2, C 1 becomes B,
    // A, C.
    std::stable_sort(b.alasan.begin(), b.alasan.end(),
                     [](const QPair<QString, int> &x, const QPair<QString, int> &y) { return x.second > y.second; });
    return b;
}

QList<BagianTerbaca> bacaLaporan(const QList<BagianLaporan> &laporan)
{
    QList<BagianTerbaca> hasil;
    hasil.reserve(laporan.size());
    for (const BagianLaporan &b : laporan)
        hasil.append(baca(b));
    return hasil;
}

QPair<int, int> hitung(const QList<BagianTerbaca> &bagian)
{
    int sudah = 0;
    int total = 0;
    for (const BagianTerbaca &b : bagian) {
        if (b.hanyaInfo())
            continue;
        total += b.jumlah();
        sudah += int(b.sudah.size());
    }
    return {sudah, total};
}

int jumlahItem(const QList<BagianTerbaca> &bagian)
{
    int n = 0;
    for (const BagianTerbaca &b : bagian)
        n += b.jumlah();
    return n;
}

std::optional<QString> divisiEfektif(const QList<BagianTerbaca> &bagian, const std::optional<QString> &divisi)
{
    // A chosen division that no section carries gives none, which bagianDivisi reads as no filter,
    // so the view falls back to all sections instead of an empty list.
    if (!divisi)
        return std::nullopt;
    for (const BagianTerbaca &b : bagian)
        if (b.bagian.divisi == *divisi)
            return divisi;
    return std::nullopt;
}

QList<BagianTerbaca> bagianDivisi(const QList<BagianTerbaca> &bagian, const std::optional<QString> &divisi)
{
    if (!divisi)
        return bagian;
    QList<BagianTerbaca> hasil;
    for (const BagianTerbaca &b : bagian)
        if (b.bagian.divisi == *divisi)
            hasil.append(b);
    return hasil;
}

QList<ChipDivisi> chipDivisi(const QList<BagianTerbaca> &bagian)
{
    QList<ChipDivisi> hasil;
    for (const BagianTerbaca &b : bagian) {
        auto it =
            std::find_if(hasil.begin(), hasil.end(), [&](const ChipDivisi &c) { return c.divisi == b.bagian.divisi; });
        if (it == hasil.end()) {
            ChipDivisi c;
            c.divisi = b.bagian.divisi;
            if (c.divisi == u"Kasir")
                c.ikon = IkonBagian::kasir;
            else if (c.divisi == u"Admin KPR")
                c.ikon = IkonBagian::bank;
            else if (c.divisi == u"Admin Penjualan")
                c.ikon = IkonBagian::dokumen;
            else if (c.divisi == u"Legal")
                c.ikon = IkonBagian::lencana;
            else
                c.ikon = b.bagian.ikon;
            hasil.append(c);
            // Appending may move the list's storage, so the iterator is taken anew; the totals
            // below then apply to new and existing chips alike.
            it = hasil.end() - 1;
        }
        it->jumlah += b.jumlah();
        it->beres = it->beres && b.beres();
    }
    return hasil;
}

HitungStatus hitungStatus(const QList<BagianTerbaca> &tampil)
{
    HitungStatus h;
    for (const BagianTerbaca &b : tampil) {
        // Added before the informational check, so semua can exceed belum + sudah. An
        // informational section of 3 duties and a normal one with 2 open and 1 done give 6, 2 and
        // 1.
        h.semua += b.jumlah();
        if (b.hanyaInfo())
            continue;
        h.belum += int(b.belum.size());
        h.sudah += int(b.sudah.size());
    }
    return h;
}

QStringList labelStatus(const HitungStatus &h)
{
    auto label = [](const QString &kata, int n) -> QString { return kata + QStringLiteral(" (%1)").arg(n); };
    return {label(kSemua, h.semua), label(kBelum, h.belum), label(kSudah, h.sudah)};
}

QString kataPertama(const QString &label)
{
    const QString t = label.trimmed();
    const qsizetype spasi = t.indexOf(u' ');
    return spasi < 0 ? t : t.left(spasi);
}

// The tabs overlap: a section with both open and followed-up duties passes all three. A text that
// is neither Belum nor Sudah filters nothing.
bool lolosTab(const BagianTerbaca &b, const QString &tab)
{
    // The informational check is needed because baca fills belum for those sections too.
    if (tab == kBelum)
        return !b.hanyaInfo() && !b.belum.isEmpty();
    if (tab == kSudah)
        return !b.sudah.isEmpty();
    return true;
}

QList<BagianTerbaca> bagianTab(const QList<BagianTerbaca> &tampil, const QString &tab)
{
    QList<BagianTerbaca> hasil;
    for (const BagianTerbaca &b : tampil)
        if (lolosTab(b, tab))
            hasil.append(b);
    return hasil;
}

QString judulTanpaBagian(const QString &tab)
{
    return tab == kBelum ? QStringLiteral("Semua sudah ditindaklanjuti")
                         : QStringLiteral("Belum ada yang ditindaklanjuti");
}

QString pesanTanpaBagian(const QString &tab)
{
    return QStringLiteral("Tidak ada tugas dengan status \"") + tab + QStringLiteral("\" di tab ini.");
}

QString detailKartu(const BagianTerbaca &b)
{
    QStringList bagian;
    if (!b.bagian.ringkasan.isEmpty())
        bagian.append(b.bagian.ringkasan);
    // baca adds a writer for every followed-up duty, so a non-empty sudah guarantees that there
    // are names to list.
    if (!b.sudah.isEmpty())
        bagian.append(QStringLiteral("oleh ") + daftarOleh(b.oleh));
    return bagian.join(QStringLiteral(" · "));
}

QString statusKartu(const BagianTerbaca &b)
{
    if (b.hanyaInfo())
        return QStringLiteral("Belum memakai tindak lanjut");
    // Must come before the beres() test, which is also true for a section without duties and would
    // report them all as followed up.
    if (b.jumlah() == 0)
        return QStringLiteral("Tidak ada yang perlu ditindaklanjuti");
    if (b.beres())
        return QStringLiteral("Semua sudah ditindaklanjuti");
    return QString::number(b.belum.size()) + QStringLiteral(" belum ditindaklanjuti");
}

double progresKartu(const BagianTerbaca &b)
{
    if (b.hanyaInfo())
        return 0;
    // Also keeps the division below from dividing by zero; 3 of 4 duties followed up gives 0.75.
    if (b.jumlah() == 0)
        return 1;
    return double(b.sudah.size()) / double(b.jumlah());
}

QString subjudulDialog(const BagianTerbaca &b)
{
    QStringList bagian{b.bagian.divisi};
    if (!b.bagian.ringkasan.isEmpty())
        bagian.append(b.bagian.ringkasan);
    if (!b.hanyaInfo() && b.jumlah() > 0)
        bagian.append(QStringLiteral("%1 / %2 sudah ditindaklanjuti").arg(b.sudah.size()).arg(b.jumlah()));
    if (!b.sudah.isEmpty())
        bagian.append(QStringLiteral("oleh ") + daftarOleh(b.oleh));
    return bagian.join(QStringLiteral("  ·  "));
}

bool adaSegmenDialog(const BagianTerbaca &b)
{
    return !b.hanyaInfo() && b.jumlah() >= 1;
}

QList<int> itemDialog(const BagianTerbaca &b, const QString &status)
{
    // Informational sections ignore the status and list every index in item order.
    if (b.hanyaInfo()) {
        QList<int> semua;
        semua.reserve(b.jumlah());
        for (int i = 0; i < b.jumlah(); ++i)
            semua.append(i);
        return semua;
    }
    if (status == kBelum)
        return b.belum;
    if (status == kSudah)
        return b.sudah;
    // Covers each duty once, but grouped and not in item order: with item 1 open and items 0 and 2
    // followed up, the result is 1, 0, 2.
    return b.belum + b.sudah;
}

QString teksTanpaItem(const BagianTerbaca &b)
{
    // With duties present, an empty table can only come from the chosen status; without any, the
    // section's own text explains it, ringkasan before kosong.
    if (b.jumlah() > 0)
        return QStringLiteral("Tidak ada item.");
    return b.bagian.ringkasan.isEmpty() ? b.bagian.kosong : b.bagian.ringkasan;
}

} // namespace tampil_tim

} // namespace lotwise
