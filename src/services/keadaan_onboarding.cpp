/*
 * Holds the onboarding dialog's state as containers keyed by an item's index in the session, and
 * emits diubah() after changes so that views can rebuild. Sections are derived from the item
 * labels, and page movement, search and ticks all work on the rows of the section shown. catat()
 * is the one path by which an answer is recorded during use: it marks the item busy, writes the
 * note through TindakLanjutStore, stores the answer and then runs the item's own follow-up.
 * jawabSemua() starts one catat() per item. Because these coroutines can outlast the object, they
 * check a shared life flag after each wait before touching members.
 */
#include "services/keadaan_onboarding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "services/tindak_lanjut.h"
#include "utils/format.h"

namespace lotwise {

namespace {

// The first word of a name: the first piece between blanks that is not empty.
QString kataPertama(const QString &nama)
{
    const QStringList kata = nama.split(u' ', Qt::SkipEmptyParts);
    return kata.isEmpty() ? QString() : kata.first();
}

// A reason as it is recorded: trimmed, at most kMaksAlasan characters (a surrogate pair is not
// cut in two).
QString rapikanAlasan(const QString &teks)
{
    QString t = teks.trimmed();
    if (t.size() > KeadaanOnboarding::kMaksAlasan) {
        qsizetype n = KeadaanOnboarding::kMaksAlasan;
        // With a pair at indexes 499 and 500, a cut at 500 would keep only its first half, so n
        // drops to 499. The second trim is needed because the cut can leave a blank at the end.
        if (t.at(n - 1).isHighSurrogate())
            --n;
        t = t.left(n).trimmed();
    }
    return t;
}

// Blank text gives an empty list, which barisTampil() takes as no filter. Lower case here has to
// match the lower case of teksCari().
QStringList kataCari(const QString &cari)
{
    static const QRegularExpression spasi(QStringLiteral("\\s+"));
    return cari.toLower().split(spasi, Qt::SkipEmptyParts);
}

} // namespace

KeadaanOnboarding::KeadaanOnboarding(SesiOnboarding sesi, UserSession session, bool demo, QObject *parent)
    : QObject(parent)
    , _sesi(std::move(sesi))
    , _session(std::move(session))
    , _demo(demo)
    , _hidup(std::make_shared<bool>(true))
{
    // Only a demonstration starts with answers. They are not entered in _diisi, so they count as
    // answered with a reason.
    if (_demo) {
        for (int i = 0; i < _sesi.langkah.size(); ++i) {
            const LangkahTugas &item = _sesi.langkah.at(i);
            if (const std::optional<CatatanTL> c = TindakLanjutStore::hariIni(item.kunci, item.grup))
                _jawaban.insert(i, jawabanDemo(*c));
        }
    }
}

// A suspended catat() holds its own copy of the shared pointer, so it can still read the false set
// here after the members are gone, and returns without using them.
KeadaanOnboarding::~KeadaanOnboarding()
{
    *_hidup = false;
}

// ---- pages

const QStringList &KeadaanOnboarding::bagian() const
{
    // Built once and kept, as the session's steps do not change. Labels A, B, A give two sections,
    // and barisBagian("A") then gathers rows 0 and 2 on one page.
    if (!_bagian) {
        QStringList daftar;
        for (const LangkahTugas &item : _sesi.langkah)
            if (!daftar.contains(item.bagian))
                daftar.append(item.bagian);
        _bagian = std::move(daftar);
    }
    return *_bagian;
}

QString KeadaanOnboarding::b() const
{
    // Page 0 is the greeting, so section page 1 shows label 0.
    return diBagian() ? bagian().at(_halaman - 1) : QString();
}

QList<int> KeadaanOnboarding::barisBagian(const QString &label) const
{
    QList<int> baris;
    for (int i = 0; i < _sesi.langkah.size(); ++i)
        if (_sesi.langkah.at(i).bagian == label)
            baris.append(i);
    return baris;
}

bool KeadaanOnboarding::beres(const QString &label) const
{
    const QList<int> baris = barisBagian(label);
    // True for a label without rows, as all_of holds on an empty list.
    return std::all_of(baris.cbegin(), baris.cend(), [&](int i) { return _jawaban.contains(i); });
}

bool KeadaanOnboarding::bolehIsi(int i) const
{
    return i >= 0 && i < _sesi.langkah.size() && _sesi.langkah.at(i).bolehIsi();
}

int KeadaanOnboarding::belumDijawab() const
{
    if (!diBagian())
        return 0;
    const QList<int> baris = barisBagian(b());
    return int(std::count_if(baris.cbegin(), baris.cend(), [&](int i) { return !_jawaban.contains(i); }));
}

void KeadaanOnboarding::ke(int n)
{
    // With three sections the pages run from 0 to 4, so ke(9) lands on 4 and kembali() on the
    // greeting stays at 0. Ticks must not outlive the page, or rows out of sight would remain
    // chosen.
    _halaman = std::clamp(n, 0, m() + 1);
    _dipilih.clear();
    _cari.clear();
    Q_EMIT diubah();
}

bool KeadaanOnboarding::lanjut()
{
    if (diAkhir() || (diBagian() && !beres(b())))
        return false;
    ke(_halaman + 1);
    return true;
}

// ---- answers

void KeadaanOnboarding::centang(int i, bool dipilih)
{
    if (i < 0 || i >= _sesi.langkah.size())
        return;
    // An unchanged tick returns without a signal, which spares the views a needless rebuild.
    if (dipilih == _dipilih.contains(i))
        return;
    if (dipilih)
        _dipilih.insert(i);
    else
        _dipilih.remove(i);
    Q_EMIT diubah();
}

void KeadaanOnboarding::batalPilih()
{
    if (_dipilih.isEmpty())
        return;
    _dipilih.clear();
    Q_EMIT diubah();
}

// A QCoro task starts running when called, so the checks and the busy mark are done before the
// caller gets the task back.
QCoro::Task<void> KeadaanOnboarding::catat(int i, QString t, bool isi)
{
    if (_tertutup || i < 0 || i >= _sesi.langkah.size())
        co_return;
    // Tidied before the comparison with today's note; otherwise an overlong reason would differ
    // from its stored, shortened form and be written again.
    const QString alasan = rapikanAlasan(t);
    if (alasan.isEmpty())
        co_return;
    // Copies: the state may go while a step is awaited.
    const std::shared_ptr<bool> hidup = _hidup;
    const LangkahTugas item = _sesi.langkah.at(i);

    _sibuk.insert(i);
    // A count is needed beside the set: if a bulk answer overlaps a row's own, the count is 2, the
    // first to finish leaves 1 and the item stays busy until the second ends.
    ++_berjalan[i];
    Q_EMIT diubah();
    // Has to run once for each increment above, and only while the object lives, since it works
    // through `this`. After tutup() it still settles the count but emits nothing.
    const auto selesai = [this, i] {
        if (--_berjalan[i] <= 0) {
            _berjalan.remove(i);
            _sibuk.remove(i);
        }
        if (!_tertutup)
            Q_EMIT diubah();
    };

    if (_demo) {
        _jawaban.insert(i, alasan);
        selesai();
        co_return;
    }

    try {
        const std::optional<CatatanTL> hariIni = TindakLanjutStore::hariIni(item.kunci, item.grup);
        // The same reason already noted today skips the write, yet the answer is still stored
        // below. A retry after a failed saatDijawab can thus avoid a second note.
        if (!hariIni || hariIni->alasan != alasan) {
            QCoro::Task<void> tulis = TindakLanjutStore::catat(_session, item.kunci, item.grup, alasan, isi);
            co_await std::move(tulis);
        }
    } catch (...) {
        // The object may have been destroyed during the wait, so the flag is read through the
        // local copy. The exception goes on to the awaiting caller either way.
        if (*hidup)
            selesai();
        throw;
    }
    if (!*hidup)
        co_return;
    _jawaban.insert(i, alasan);
    // A reason given after a fill takes the item out of _diisi, which keeps _diisi within _jawaban
    // and the subtraction in jumlahAlasan() right. _berubah stays true once set.
    if (isi) {
        _diisi.insert(i);
        _berubah = true;
    } else {
        _diisi.remove(i);
    }
    // Runs after the note and the answer are in place, so a failure here clears the busy mark but
    // undoes neither.
    if (item.saatDijawab) {
        try {
            QCoro::Task<void> dijawab = item.saatDijawab(alasan);
            co_await std::move(dijawab);
        } catch (...) {
            if (*hidup)
                selesai();
            throw;
        }
        if (!*hidup)
            co_return;
    }
    selesai();
}

QCoro::Task<void> KeadaanOnboarding::jawabSemua(QList<int> indeks, QString t)
{
    if (_tertutup)
        co_return;
    const QList<int> daftar = indeks;
    bool adaDipilih = false;
    // remove() has to stand left of the ||; the other way round, short-circuiting would leave
    // every tick after the first one found.
    for (int i : daftar)
        adaDipilih = _dipilih.remove(i) || adaDipilih;
    if (adaDipilih)
        Q_EMIT diubah();
    // Every recording starts at once; then each is awaited in turn, so all run side by side.
    std::vector<QCoro::Task<void>> tugas;
    tugas.reserve(std::size_t(daftar.size()));
    for (int i : daftar)
        tugas.push_back(catat(i, t, false));
    std::exception_ptr gagal;
    // One failure does not end the loop: if the second of three fails, the third is still awaited,
    // and the first exception is rethrown at the end. Only locals are used from here on, so it may
    // finish after the object has gone.
    for (QCoro::Task<void> &satu : tugas) {
        try {
            co_await std::move(satu);
        } catch (...) {
            if (!gagal)
                gagal = std::current_exception();
        }
    }
    if (gagal)
        std::rethrow_exception(gagal);
}

void KeadaanOnboarding::tutup()
{
    _tertutup = true;
}

// ---- search and ticks

void KeadaanOnboarding::setCari(const QString &teks)
{
    const QString baru = teks.trimmed();
    if (baru == _cari)
        return;
    _cari = baru;
    Q_EMIT diubah();
}

QList<int> KeadaanOnboarding::barisTampil() const
{
    const QList<int> baris = barisBagian(b());
    const QStringList kata = kataCari(_cari);
    if (kata.isEmpty())
        return baris;
    // Holds every item of the session, not just this section's, so a session index can be used on
    // it directly.
    if (!_teksCari) {
        QStringList semua;
        semua.reserve(_sesi.langkah.size());
        for (const LangkahTugas &item : _sesi.langkah)
            semua.append(teksCari(item));
        _teksCari = std::move(semua);
    }
    QList<int> tampil;
    for (int i : baris) {
        const QString &teks = _teksCari->at(i);
        // Every word must occur somewhere, in any order and also inside longer words: "blok a1"
        // finds "rumah a12 blok c".
        if (std::all_of(kata.cbegin(), kata.cend(), [&](const QString &k) { return teks.contains(k); }))
            tampil.append(i);
    }
    return tampil;
}

bool KeadaanOnboarding::semuaDipilih() const
{
    const QList<int> tampil = barisTampil();
    return !tampil.isEmpty() &&
           std::all_of(tampil.cbegin(), tampil.cend(), [&](int i) { return _dipilih.contains(i); });
}

bool KeadaanOnboarding::sebagianDipilih() const
{
    const QList<int> tampil = barisTampil();
    // With three visible rows, one or two ticks count as partial, three make semuaDipilih() true,
    // and none makes both false. Ticks on rows hidden by the search are not counted.
    const auto n = std::count_if(tampil.cbegin(), tampil.cend(), [&](int i) { return _dipilih.contains(i); });
    return n > 0 && n < tampil.size();
}

void KeadaanOnboarding::pilihSemua()
{
    const QList<int> tampil = barisTampil();
    if (tampil.isEmpty())
        return;
    // Decided before the loop: asked again inside it, the first removal would turn the answer to
    // false and the remaining rows would be ticked again.
    const bool lepas = semuaDipilih();
    for (int i : tampil) {
        if (lepas)
            _dipilih.remove(i);
        else
            _dipilih.insert(i);
    }
    Q_EMIT diubah();
}

QStringList KeadaanOnboarding::alasanSekaligus() const
{
    const QList<int> baris = barisBagian(b());
    return baris.isEmpty() ? QStringList() : _sesi.langkah.at(baris.first()).pilihanAlasan;
}

// ---- texts

QString KeadaanOnboarding::bagianHari(const QTime &jam)
{
    // An invalid time counts as hour 0 and gives "pagi". Only the hour is compared, so 10:59 is
    // still "pagi" and 11:00 is "siang".
    const int h = jam.isValid() ? jam.hour() : 0;
    if (h <= 10)
        return QStringLiteral("pagi");
    if (h <= 14)
        return QStringLiteral("siang");
    if (h <= 17)
        return QStringLiteral("sore");
    return QStringLiteral("malam");
}

QString KeadaanOnboarding::salam(const QTime &jam, const UserSession &session)
{
    QString nama = kataPertama(session.namaKaryawan);
    if (nama.isEmpty())
        nama = kataPertama(session.username);
    return QStringLiteral("Selamat ") + bagianHari(jam) + QStringLiteral(", ") + nama + u'.';
}

int KeadaanOnboarding::menit(int jumlahItem)
{
    const qint64 n = std::max(jumlahItem, 0);
    // Adding 59 rounds up: 20 items give 139 / 60 = 2. No items give 0, raised to 1, and 64-bit
    // arithmetic keeps 4 * n from overflowing.
    return int(std::clamp<qint64>((4 * n + 59) / 60, 1, 60));
}

std::optional<qreal> KeadaanOnboarding::lebarPanelKiri(qreal lebar)
{
    // Written as a negation so that NaN is turned away too. A width of 1180 gives 306.8, and 1600
    // gives 416, cut to 380.
    if (!(lebar >= kLebarPanel))
        return std::nullopt;
    return std::clamp(lebar * 0.26, 300.0, 380.0);
}

QString KeadaanOnboarding::jawabanDemo(const CatatanTL &catatan)
{
    // The user name stands in for a missing author here, whereas teksTerakhir() shows the date
    // alone.
    const QString oleh = judulNama(catatan.oleh.isEmpty() ? catatan.user : catatan.oleh);
    return catatan.alasan + QStringLiteral(" — ") + oleh + QStringLiteral(", ") + jam(catatan.waktu);
}

QString KeadaanOnboarding::teksTerakhir(const CatatanTL &catatan, bool kurung)
{
    const QString oleh = judulNama(catatan.oleh);
    const QString tanggal = dmy(catatan.waktu.date());
    const QString siapa = oleh.isEmpty() ? tanggal : oleh + QStringLiteral(", ") + tanggal;
    if (kurung)
        return QStringLiteral("Terakhir (") + siapa + QStringLiteral("): ") + catatan.alasan;
    return QStringLiteral("Terakhir ") + siapa + QStringLiteral(": ") + catatan.alasan;
}

QString KeadaanOnboarding::teksCari(const LangkahTugas &item)
{
    QStringList bagian{item.judul.isEmpty() ? item.pertanyaan : item.judul, item.keterangan};
    for (const InfoLangkah &info : item.rincian)
        bagian.append(info.teks);
    return bagian.join(u' ').toLower();
}

QString KeadaanOnboarding::kepalaBagian() const
{
    const int k = diBagian() ? _halaman : 0;
    return b().toUpper() + QStringLiteral("  ·  BAGIAN ") + QString::number(k) + QStringLiteral(" DARI ") +
           QString::number(m());
}

QString KeadaanOnboarding::penjelasan(bool sempit) const
{
    const QList<int> baris = barisBagian(b());
    const auto n = baris.size();
    const auto a = std::count_if(baris.cbegin(), baris.cend(), [&](int i) { return _jawaban.contains(i); });
    QString teks =
        QString::number(n) + QStringLiteral(" item · ") + QString::number(a) + QStringLiteral(" sudah dijawab");
    if (sempit) {
        if (n >= 2)
            teks += QStringLiteral(" · centang beberapa untuk menjawab sekaligus");
        return teks;
    }
    teks += QStringLiteral(". Pilih alasan di tiap baris, atau centang beberapa lalu pilih alasan sekaligus");
    // The first row alone decides whether the "Isi" hint appears, just as alasanSekaligus() takes
    // its reasons from that row.
    if (!baris.isEmpty() && bolehIsi(baris.first()))
        teks += QStringLiteral(". Tombol \"Isi\" untuk langsung mengisi");
    return teks + u'.';
}

const QString &KeadaanOnboarding::penandaLain()
{
    // The leading U+0000 keeps the marker distinct from a reason that simply reads "lain".
    static const QString penanda = QString(QChar(u'\0')) + QStringLiteral("lain");
    return penanda;
}

} // namespace lotwise
