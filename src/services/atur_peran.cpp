/*
 * Turns employee rows into job titles and people for the role settings page, and works out the
 * edits made there. Documents are taken by const reference and handed back as changed copies, with
 * no state held between calls, so the caller must keep the result. Titles read from rows pass
 * through jabatanBaris, and the functions that follow compare them as exact text. A save first
 * goes through sudahDiubah and then takes its document from dokumenSimpan.
 */
#include "services/atur_peran.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace lotwise::atur_peran {

QString jabatanBaris(const Baris &b)
{
    QString j = baca::s(b, "jab_nm");
    if (j.isEmpty())
        j = baca::s(b, "kry_jbt");
    return normalJabatan(j);
}

QList<JabatanKavera> jabatanDari(const QList<Baris> &rows)
{
    // posisi holds the index in hasil of a title already met, which keeps the first-seen order
    // while counting in one pass. Rows A, B, A give A at 0, B at 1, then raise entry 0, so the
    // result is A with 2 and B with 1.
    QList<JabatanKavera> hasil;
    QHash<QString, qsizetype> posisi;
    const qsizetype n = std::min<qsizetype>(rows.size(), kBatasKaryawan);
    for (qsizetype i = 0; i < n; ++i) {
        const QString j = jabatanBaris(rows[i]);
        if (j.isEmpty() || j == u"-")
            continue;
        const auto it = posisi.constFind(j);
        if (it != posisi.constEnd()) {
            ++hasil[*it].jumlah;
        } else {
            // The size is taken before the append, so it is the index the new entry is about to
            // get; swapping the two lines would store one too many.
            posisi.insert(j, hasil.size());
            hasil.append({j, 1});
        }
    }
    return hasil;
}

QList<KaryawanPeran> karyawanDari(const QList<Baris> &rows)
{
    QList<KaryawanPeran> hasil;
    const qsizetype n = std::min<qsizetype>(rows.size(), kBatasKaryawan);
    hasil.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Baris &b = rows[i];
        const QString id = baca::sMentah(b, "kry_id");
        if (id.isEmpty())
            continue;
        KaryawanPeran k;
        k.id = id;
        k.nama = baca::s(b, "kry_nm");
        k.jabatan = jabatanBaris(b);
        // The blank between name and title lets one search run across both: "budi ad" is found in
        // "budi admin".
        k.kunciCari = (k.nama + u' ' + k.jabatan).toLower();
        hasil.append(std::move(k));
    }
    // Sorted on the lower-cased names, each folded once.
    QList<std::pair<QString, qsizetype>> kunci;
    kunci.reserve(hasil.size());
    for (qsizetype i = 0; i < hasil.size(); ++i)
        kunci.append({hasil[i].nama.toLower(), i});
    // Stable, so people whose lower-cased names are equal stay in the order of their rows.
    std::stable_sort(kunci.begin(), kunci.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<KaryawanPeran> urut;
    urut.reserve(hasil.size());
    // An index occurs once in kunci, so no entry is moved out twice; hasil is spent after this
    // loop.
    for (const auto &k : std::as_const(kunci))
        urut.append(std::move(hasil[k.second]));
    return urut;
}

QList<int> saring(const QList<KaryawanPeran> &daftar, const QString &cari)
{
    // The result holds positions rather than copies, so it fits only the list it was made from and
    // must be made again when that list changes or is reordered.
    const QString q = cari.trimmed().toLower();
    QList<int> hasil;
    hasil.reserve(daftar.size());
    for (int i = 0; i < int(daftar.size()); ++i)
        if (q.isEmpty() || daftar[i].kunciCari.contains(q))
            hasil.append(i);
    return hasil;
}

QString barisJudul(const PengaturanPeran &aktif, const QString &company)
{
    QString kedua;
    const std::optional<QDateTime> t = aktif.diubah.trimmed().isEmpty() ? std::nullopt : baca::tanggal(aktif.diubah);
    if (!t || !t->isValid()) {
        kedua = QStringLiteral("masih memakai pengaturan bawaan");
    } else {
        // The stamp is the server's moment; the administrator reads it on this machine's clock.
        const QDate d = t->toLocalTime().date();
        // Day and month carry no leading zero. The name is joined on afterwards instead of through
        // arg, so a percent sign in it stays as written.
        kedua = QStringLiteral("terakhir diubah %1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
        if (!aktif.oleh.isEmpty())
            kedua += QStringLiteral(" oleh ") + aktif.oleh;
    }
    return QStringLiteral("Berlaku untuk semua perangkat ") + company + QStringLiteral("  ·  ") + kedua;
}

QString ringkasPeran(const AturPeran &atur)
{
    if (atur.peran == Peran::umum)
        return QStringLiteral("Jabatan lain yang tidak terdaftar");
    // Subtracts beranda only when the menu holds it: beranda plus three pages shows 3, and three
    // pages without beranda also show 3.
    const qsizetype halaman = atur.menu.size() - (atur.menu.contains(Hal::beranda) ? 1 : 0);
    return QStringLiteral("%1 jabatan · %2 halaman").arg(atur.jabatan.size()).arg(halaman);
}

QList<Hal> menuDengan(const QList<Hal> &menu, Hal h, bool nyala)
{
    QList<Hal> hasil;
    // Walking semuaMenu instead of the given menu fixes the order whatever the order of switching.
    // With pages A, B, C and a menu holding C, turning A on gives A, C. beranda stays even when it
    // is itself switched off.
    for (Hal m : PengaturanPeran::semuaMenu()) {
        if (m == Hal::beranda || (m == h ? nyala : menu.contains(m)))
            hasil.append(m);
    }
    return hasil;
}

PengaturanPeran tambahJabatan(const PengaturanPeran &dok, Peran p, const QString &jabatan)
{
    PengaturanPeran d = dok;
    for (Peran lain : peran::daftar()) {
        if (lain == p)
            continue;
        // Read from d, not dok, so that a removal made for an earlier role is kept when the next
        // one is replaced.
        AturPeran a = d.untuk(lain);
        const qsizetype i = a.jabatan.indexOf(jabatan);
        if (i < 0)
            continue;
        QStringList daftar = a.jabatan;
        daftar.removeAt(i);
        d = d.ganti(a.ubah({.jabatan = daftar}));
    }
    const AturPeran sini = d.untuk(p);
    QStringList daftar = sini.jabatan;
    // Appended without looking for an equal entry; pilihanJabatan leaves out titles that p already
    // holds, which keeps the title single in the list.
    daftar.append(jabatan);
    return d.ganti(sini.ubah({.jabatan = daftar}));
}

PengaturanPeran kembalikanBawaan(const PengaturanPeran &dok, Peran p)
{
    return dok.ganti(PengaturanPeran::bawaan().untuk(p));
}

QList<PilihanJabatan> pilihanJabatan(const PengaturanPeran &dok, Peran p, const QList<JabatanKavera> &kavera)
{
    const QStringList punya = dok.untuk(p).jabatan;
    QList<PilihanJabatan> hasil;
    // A title held by another role is still offered, with that role beside it, because choosing it
    // moves it here through tambahJabatan.
    for (const JabatanKavera &j : kavera)
        if (!punya.contains(j.jabatan))
            hasil.append({j, dok.peranDari(j.jabatan)});
    std::stable_sort(hasil.begin(), hasil.end(), [](const PilihanJabatan &a, const PilihanJabatan &b) {
        return a.jabatan.jabatan < b.jabatan.jabatan;
    });
    return hasil;
}

QList<JabatanKavera> jabatanUmum(const PengaturanPeran &dok, const QList<JabatanKavera> &kavera)
{
    QList<JabatanKavera> hasil;
    for (const JabatanKavera &j : kavera)
        if (dok.peranDari(j.jabatan) == Peran::umum)
            hasil.append(j);
    return hasil;
}

QList<PeranTambahan> tambahanUrut(const PengaturanPeran &dok)
{
    QList<PeranTambahan> hasil = dok.tambahan;
    std::stable_sort(hasil.begin(), hasil.end(),
                     [](const PeranTambahan &a, const PeranTambahan &b) { return a.nama < b.nama; });
    return hasil;
}

QList<Peran> pilihanTambahan(const PengaturanPeran &dok, const QString &jabatan)
{
    const Peran utama = dok.peranDari(jabatan);
    QList<Peran> hasil;
    for (Peran p : peran::daftar())
        if (p != Peran::umum && p != utama)
            hasil.append(p);
    return hasil;
}

PeranTambahan hasilTambahan(const PengaturanPeran &dok, const KaryawanPeran &orang, const QList<Peran> &dicentang)
{
    const Peran utama = dok.peranDari(orang.jabatan);
    PeranTambahan t;
    t.id = orang.id;
    t.nama = orang.nama;
    t.jabatan = orang.jabatan;
    // Applies the same filter as pilihanTambahan again, so a tick for umum or for the title's own
    // role is dropped. With own role A and ticks C, A, only C is left. The order comes from
    // peran::daftar, not from the ticking.
    for (Peran p : peran::daftar())
        if (p != Peran::umum && p != utama && dicentang.contains(p))
            t.peran.append(p);
    return t;
}

KaryawanPeran orangUntuk(const PeranTambahan &entri, const QList<KaryawanPeran> &daftar)
{
    for (const KaryawanPeran &k : daftar)
        if (k.id == entri.id)
            return k;
    // Someone no longer in the list can still be edited; the search key is built as in
    // karyawanDari, so the record behaves like a listed one.
    KaryawanPeran k;
    k.id = entri.id;
    k.nama = entri.nama;
    k.jabatan = entri.jabatan;
    k.kunciCari = (k.nama + u' ' + k.jabatan).toLower();
    return k;
}

std::optional<QString> sudahDiubah(const PengaturanPeran &dasar, const PengaturanPeran &terbaru)
{
    // Stamps are compared as text, not as moments, so the same time written differently counts as
    // a change. Two empty stamps are equal and let the save go on.
    if (dasar.diubah == terbaru.diubah)
        return std::nullopt;
    const QString oleh = terbaru.oleh.trimmed();
    return QStringLiteral("Pengaturan peran sudah diubah") + (oleh.isEmpty() ? QString() : u" oleh "_qs + oleh) +
           QStringLiteral(". Muat ulang dulu.");
}

PengaturanPeran dokumenSimpan(const PengaturanPeran &salinan, const PengaturanPeran &terbaru)
{
    // Starts from the working copy and takes the receipt settings and stamp from the server's
    // latest document; keeping the copy's own formatKwt could write back older receipt settings.
    PengaturanPeran d = salinan;
    d.formatKwt = terbaru.formatKwt;
    d.diubah = terbaru.diubah;
    d.oleh = terbaru.oleh;
    return d;
}

} // namespace lotwise::atur_peran
