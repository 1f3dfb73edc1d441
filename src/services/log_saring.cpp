/*
 * Prepares loaded log entries once, then filters, counts, groups and sorts them on each draw, and
 * gathers the texts and callbacks of the PDF report. muat must come first: it fills _entri, and
 * saring answers with positions in that list instead of copies. Those positions hold only until
 * the next muat or kosongkan. ambil turns them back into plain entries, the form in which
 * laporanLog takes them. The ranges are day offsets counted back from a given today, which also
 * supply the period text.
 */
#include "services/log_saring.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

#include "services/tindak_lanjut.h"
#include "utils/format.h"

namespace lotwise {

// ---------------------------------------------------------------------------------------------
// Ranges

const QList<RentangLog> &daftarRentangLog()
{
    static const QList<RentangLog> daftar{RentangLog::hariIni, RentangLog::kemarin, RentangLog::tujuh,
                                          RentangLog::tigaPuluh};
    return daftar;
}

QString labelRentang(RentangLog r)
{
    switch (r) {
    case RentangLog::hariIni:
        return QStringLiteral("Hari ini");
    case RentangLog::kemarin:
        return QStringLiteral("Kemarin");
    case RentangLog::tujuh:
        return QStringLiteral("7 hari");
    case RentangLog::tigaPuluh:
        return QStringLiteral("30 hari");
    }
    return {};
}

// Days from today back to the first day of the range. Today itself counts, so seven days reach
// back 6 and thirty reach back 29.
int hariDari(RentangLog r)
{
    switch (r) {
    case RentangLog::hariIni:
        return 0;
    case RentangLog::kemarin:
        return 1;
    case RentangLog::tujuh:
        return 6;
    case RentangLog::tigaPuluh:
        return 29;
    }
    return 0;
}

// Days from today back to the last day of the range, inclusive. Only yesterday ends before today.
int hariSampai(RentangLog r)
{
    return r == RentangLog::kemarin ? 1 : 0;
}

HariRentang hariRentang(RentangLog r, const QDate &hariIni)
{
    // Both ends belong to the range: with today the 10th, tujuh gives the 4th to the 10th, and
    // kemarin gives the 9th twice.
    return {hariIni.addDays(-hariDari(r)), hariIni.addDays(-hariSampai(r))};
}

QString teksPeriodeLog(RentangLog r, const QDate &hariIni)
{
    const HariRentang h = hariRentang(r, hariIni);
    const QString label = labelRentang(r);
    // One-day ranges show their date once, with the label in lower case.
    if (h.dari == h.sampai)
        return dmy(h.dari) + QStringLiteral(" (") + label.toLower() + u')';
    return dmy(h.dari) + QStringLiteral(" – ") + dmy(h.sampai) + QStringLiteral(" (") + label + u')';
}

// ---------------------------------------------------------------------------------------------
// Prepared entries

QStringList kataCariLog(const QString &cari)
{
    QStringList kata;
    const QString kecil = cari.toLower();
    qsizetype awal = -1;
    // Runs one step past the end, so that a word touching the end of the text is closed by the
    // same branch as one followed by a blank. The size test stands first and keeps at() inside the
    // string. "  Budi akad" gives "budi" and "akad"; blank text gives an empty list.
    for (qsizetype i = 0; i <= kecil.size(); ++i) {
        const bool putih = i == kecil.size() || kecil.at(i).isSpace();
        if (putih) {
            if (awal >= 0)
                kata.append(kecil.mid(awal, i - awal));
            awal = -1;
        } else if (awal < 0) {
            awal = i;
        }
    }
    return kata;
}

// The user must equal the entry's `user` exactly, so an entry that has only a name never matches a
// chosen user. Every word must occur somewhere in the prepared search text, in any order and also
// inside longer words. An empty user or an empty word list excludes nothing.
bool cocokLog(const EntriSiap &e, const QString &pengguna, const QStringList &kata)
{
    if (!pengguna.isEmpty() && e.entri.user != pengguna)
        return false;
    for (const QString &k : kata)
        if (!e.cari.contains(k))
            return false;
    return true;
}

// The sort value of a table column. A missing time, a missing version and an unknown column give
// an empty value; versions are upper-cased so that letter case does not affect their order.
NilaiUrut nilaiKolomLog(const EntriSiap &e, int kolom)
{
    switch (kolom) {
    case 0:
        return e.entri.waktu ? NilaiUrut(*e.entri.waktu) : NilaiUrut();
    case 1:
        return e.nama;
    case 2:
        return e.info.label;
    case 3:
        return e.entri.versi.isEmpty() ? NilaiUrut() : NilaiUrut(TeksAlami{e.entri.versi.toUpper()});
    default:
        return {};
    }
}

namespace {

void siapkanProyek(EntriSiap &s, const QList<Proyek> &proyek)
{
    // The one prepared field that depends on the project list, kept apart so that setProyek can
    // renew it without a full load.
    s.proyek = proyekLog(s.entri, proyek);
}

} // namespace

void SaringLog::muat(const QList<EntriLog> &entri, const QList<Proyek> &proyek)
{
    _proyek = proyek;
    _entri.clear();
    _entri.reserve(entri.size());
    for (const EntriLog &e : entri) {
        EntriSiap s;
        s.entri = e;
        s.cari = e.teksCari();
        s.info = infoAksi(e.aksi);
        s.nama = namaEntri(e);
        s.kunci = kunciPengguna(e);
        if (e.waktu)
            s.hari = e.waktu->date();
        siapkanProyek(s, _proyek);
        _entri.append(std::move(s));
    }
    // Two results per person key: the name on its last entry, since insert overwrites, and a dense
    // number from 0 in order of first appearance. saring uses the number as an array index, so
    // each one must stay below _jumlahKunci.
    _namaTerakhir.clear();
    QHash<QString, int> nomor;
    for (EntriSiap &s : _entri) {
        _namaTerakhir.insert(s.kunci, s.nama);
        auto it = nomor.constFind(s.kunci);
        if (it == nomor.cend())
            it = nomor.insert(s.kunci, int(nomor.size()));
        s.nomorKunci = *it;
    }
    _jumlahKunci = int(nomor.size());
    // The last entry of each user names it.
    QHash<QString, QString> nama;
    QStringList urutan;
    for (const EntriSiap &s : std::as_const(_entri)) {
        // The picker filters by `user`, so entries without one offer no choice, although they
        // still count as a person through their key.
        if (s.entri.user.isEmpty())
            continue;
        auto it = nama.find(s.entri.user);
        if (it == nama.end()) {
            nama.insert(s.entri.user, s.nama);
            urutan.append(s.entri.user);
        } else {
            *it = s.nama;
        }
    }
    _pilihan.clear();
    _user.clear();
    for (const QString &u : std::as_const(urutan)) {
        _pilihan.append({u, nama.value(u)});
        _user.insert(u);
    }
    // Users of the same name keep their order of first appearance.
    std::stable_sort(_pilihan.begin(), _pilihan.end(),
                     [](const PilihanPengguna &a, const PilihanPengguna &b) { return a.nama < b.nama; });
}

// Positions in _entri stay valid, but groups from an earlier saring still carry the old project
// keys, so a new draw is needed.
void SaringLog::setProyek(const QList<Proyek> &proyek)
{
    _proyek = proyek;
    for (EntriSiap &s : _entri)
        siapkanProyek(s, _proyek);
}

// _proyek and _jumlahKunci keep their values: with no entries saring never indexes by a person
// number, and muat sets both again.
void SaringLog::kosongkan()
{
    _entri.clear();
    _namaTerakhir.clear();
    _pilihan.clear();
    _user.clear();
}

// Every index must come from the current load. The entries follow the order of the indices.
QList<EntriLog> SaringLog::ambil(const QList<int> &indeks) const
{
    QList<EntriLog> hasil;
    hasil.reserve(indeks.size());
    for (int i : indeks)
        hasil.append(_entri.at(i).entri);
    return hasil;
}

// A chosen user with no entry in this load is added, so that the choice remains listed, under its
// own key when no name is given. upper_bound relies on the name order made by muat and puts the
// addition after equal names.
QList<PilihanPengguna> SaringLog::pilihanPengguna(const QString &dipilih, const QString &namaPilihan) const
{
    if (dipilih.isEmpty() || _user.contains(dipilih))
        return _pilihan;
    QList<PilihanPengguna> hasil = _pilihan;
    const PilihanPengguna tambahan{dipilih, namaPilihan.isEmpty() ? dipilih : namaPilihan};
    const auto di =
        std::upper_bound(hasil.begin(), hasil.end(), tambahan,
                         [](const PilihanPengguna &a, const PilihanPengguna &b) { return a.nama < b.nama; });
    hasil.insert(di, tambahan);
    return hasil;
}

// ---------------------------------------------------------------------------------------------
// One draw

QList<int> urutanGridProyek(const QList<GrupProyek> &grup)
{
    QList<int> urutan;
    urutan.reserve(grup.size());
    for (int i = 0; i < grup.size(); ++i)
        urutan.append(i);
    // The group without a project goes last whatever its size; the others run from most entries to
    // fewest, ties in their given order. Groups "" with 9, "12" with 3 and "7" with 5 entries give
    // 2, 1, 0.
    std::stable_sort(urutan.begin(), urutan.end(), [&grup](int a, int b) {
        const GrupProyek &ga = grup.at(a);
        const GrupProyek &gb = grup.at(b);
        const bool umumA = ga.kunci.isEmpty();
        const bool umumB = gb.kunci.isEmpty();
        if (umumA != umumB)
            return umumB;
        return ga.indeks.size() > gb.indeks.size();
    });
    return urutan;
}

QList<BagianHari> bagianHariLog(const QList<EntriSiap> &entri, const QList<int> &indeks, const UrutTabel &urut)
{
    QList<BagianHari> bagian;
    // Sorts the finished section by the chosen column. It works on the last section, so it has to
    // run before the next one is appended and once more after the loop. Without a column the
    // incoming order stays.
    const auto tutup = [&bagian, &entri, &urut] {
        if (bagian.isEmpty() || !urut.adaKolom())
            return;
        BagianHari &b = bagian.last();
        b.indeks = urutkan(b.indeks, urut,
                           [&entri](int i, const QVariant &k) { return nilaiKolomLog(entri.at(i), k.toInt()); });
    };
    for (int i : indeks) {
        const QDate &hari = entri.at(i).hari;
        // Only neighbouring entries are joined, so the indices must arrive with each day's entries
        // together; a day that returns later opens a second section. Undated neighbours share one
        // section, as invalid dates compare equal.
        if (bagian.isEmpty() || bagian.last().hari != hari) {
            tutup();
            BagianHari b;
            b.hari = hari;
            b.judul = hari.isValid() ? tanggalPanjang(hari) : QStringLiteral("Tanpa tanggal");
            bagian.append(std::move(b));
        }
        bagian.last().indeks.append(i);
    }
    tutup();
    return bagian;
}

// Filters in stages: user and words give `cocok`, the category narrows it to `tampil`, and the
// project picks one group last. Category counts and tiles are therefore unaffected by the chosen
// category, and the groups of other projects remain while one is open.
HasilSaring SaringLog::saring(const SaringanLog &s, const UrutTabel &urut) const
{
    HasilSaring h;
    const QStringList kata = kataCariLog(s.cari);
    std::vector<char> pengguna(std::size_t(_jumlahKunci), 0);
    int jumlahPengguna = 0;
    h.cocok.reserve(_entri.size());
    h.tampil.reserve(_entri.size());
    QHash<QString, int> grupKunci;
    for (int i = 0; i < _entri.size(); ++i) {
        const EntriSiap &e = _entri.at(i);
        if (!cocokLog(e, s.pengguna, kata))
            continue;
        h.cocok.append(i);
        const KategoriLog k = e.info.kategori;
        ++h.kategori[std::size_t(k)];
        // One flag per person number: the count rises only when the flag was still 0, so a person
        // with ten entries counts once.
        char &ada = pengguna[std::size_t(e.nomorKunci)];
        jumlahPengguna += !ada;
        ada = 1;
        if (s.kategori != KategoriLog::semua && k != s.kategori)
            continue;
        h.tampil.append(i);
        auto it = grupKunci.find(e.proyek);
        if (it == grupKunci.end()) {
            it = grupKunci.insert(e.proyek, int(h.grup.size()));
            GrupProyek g;
            g.kunci = e.proyek;
            h.grup.append(std::move(g));
        }
        // Taken after the append above, which may move the list's elements.
        GrupProyek &g = h.grup[*it];
        g.indeks.append(i);
        if (k == KategoriLog::input)
            ++g.input;
        else if (k == KategoriLog::tindakLanjut)
            ++g.tindakLanjut;
    }
    // No catalogued action has the category semua, so the loop leaves this slot at zero and the
    // total is set here.
    h.kategori[std::size_t(KategoriLog::semua)] = int(h.cocok.size());
    h.ubin.total = int(h.cocok.size());
    h.ubin.pengguna = jumlahPengguna;
    h.ubin.tindakLanjut = h.jumlahKategori(KategoriLog::tindakLanjut);
    h.ubin.input = h.jumlahKategori(KategoriLog::input);

    // The people of each card: distinct users in order of first appearance, each named as in
    // the user picker (the last entry of that user among all loaded ones).
    for (GrupProyek &g : h.grup) {
        QSet<QString> ada;
        for (int i : std::as_const(g.indeks)) {
            const QString &k = _entri.at(i).kunci;
            if (ada.contains(k))
                continue;
            ada.insert(k);
            // Only the first six names are kept, while the set goes on counting: eight people give
            // six names and jumlahOrang 8.
            if (g.orang.size() < 6)
                g.orang.append(_namaTerakhir.value(k));
        }
        g.jumlahOrang = int(ada.size());
    }
    h.urutanGrid = urutanGridProyek(h.grup);

    // No value means all projects; an empty key is a real choice, the group without a project. A
    // chosen project with no matching entry leaves tampilLog and bagian empty.
    if (!s.proyek) {
        h.tampilLog = h.tampil;
    } else if (auto it = grupKunci.constFind(*s.proyek); it != grupKunci.cend()) {
        h.grupBuka = *it;
        h.tampilLog = h.grup.at(*it).indeks;
        // Column sorting affects only these sections; tampilLog keeps the load order.
        h.bagian = bagianHariLog(_entri, h.tampilLog, urut);
    }
    return h;
}

// ---------------------------------------------------------------------------------------------
// The report

QStringList barisSaringanLog(const SaringanLog &s, const QString &namaProyekBuka, const QList<EntriLog> &diekspor)
{
    QStringList baris;
    baris.append(s.proyek ? QStringLiteral("Proyek: ") + namaProyekBuka : QStringLiteral("Semua proyek"));
    if (!s.pengguna.isEmpty()) {
        QString nama = s.pengguna;
        for (const EntriLog &e : diekspor)
            if (e.user == s.pengguna) {
                // The user's first exported entry decides: when its `oleh` is empty, the `user`
                // value stays as the name.
                if (!e.oleh.isEmpty())
                    nama = judulNama(e.oleh);
                break;
            }
        baris.append(QStringLiteral("Pengguna: ") + nama);
    }
    if (s.kategori != KategoriLog::semua)
        baris.append(QStringLiteral("Kategori: ") + labelKategori(s.kategori));
    if (!s.cari.isEmpty())
        baris.append(QStringLiteral("Kata kunci: \"") + s.cari + u'"');
    return baris;
}

QString perusahaanLog(const UserSession &session)
{
    // Trimming serves only the test for blank; a name that is present is shown as stored.
    if (session.perusahaan.trimmed().isEmpty())
        return session.company;
    return session.perusahaan + QStringLiteral(" · ") + session.company;
}

QString dicetakOlehLog(const UserSession &session)
{
    const QString nama = session.namaKaryawan.trimmed();
    if (!nama.isEmpty())
        return nama;
    const QString user = session.username.trimmed();
    return user.isEmpty() ? session.username : user;
}

QString namaBerkasLog(const std::optional<QString> &namaProyekBuka, const QDate &hariIni)
{
    return QStringLiteral("Laporan Aktivitas ") + namaProyekBuka.value_or(QStringLiteral("Semua Proyek")) + u' ' +
           ymd(hariIni) + QStringLiteral(".pdf");
}

QString tanyaEksporLog(qsizetype jumlah, const QString &periode, const std::optional<QString> &namaProyekBuka)
{
    return ribuan(jumlah) + QStringLiteral(" aktivitas · periode ") + periode +
           (namaProyekBuka ? QStringLiteral(" · ") + *namaProyekBuka : QStringLiteral(" · semua proyek")) +
           QStringLiteral(".\n\nIsi laporan mengikuti saringan yang sedang dipakai.");
}

LaporanLog laporanLog(IsiLaporanLog isi)
{
    LaporanLog l;
    // Has to run before the entries are moved out on the next line, because it looks up the user's
    // name in them.
    l.saringan = barisSaringanLog(isi.saringan, isi.namaProyekBuka.value_or(QString()), isi.entri);
    l.entri = std::move(isi.entri);
    const QList<Proyek> proyek = std::move(isi.proyek);
    // Both callbacks hold the list by value, so they keep working after `isi` is gone. The copies
    // share their data, which lets proyekLog recognise the same list from entry to entry and reuse
    // its prepared codes and names.
    l.proyekDari = [proyek](const EntriLog &e) { return proyekLog(e, proyek); };
    l.namaProyek = [proyek](const QString &k) { return namaProyekLog(k, proyek); };
    l.perusahaan = perusahaanLog(isi.session);
    l.periode = std::move(isi.periode);
    l.dicetakOleh = dicetakOlehLog(isi.session);
    l.dicetakPada = isi.sekarang;
    l.rincian = isi.rincian;
    return l;
}

} // namespace lotwise
