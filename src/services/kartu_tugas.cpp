/*
 * Stores which daily tasks a user has ticked and adds the progress of several cards into one pair.
 * Ticks are lists of ids in the preferences store, one key per card kind, company, user and day,
 * so a new day starts with an empty list and nothing has to be reset. Progress lives in memory:
 * each card reports its pair under its own address, the pairs are summed again on each report, and
 * TugasHariIni::progres is written once no card is loading. A card must be taken out with
 * lupakan(), or its last pair stays in the sum.
 */
#include "services/kartu_tugas.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <vector>

#include "services/pengaturan_peran.h"
#include "services/preferensi.h"
#include "services/tugas_hari_ini.h"
#include "utils/format.h"
#include "utils/jam.h"

namespace lotwise {

QProperty<int> KartuTugas::revisi(0);

namespace {

const QString kJenisKasir = QStringLiteral("kasir");
const QString kPenjualan = QStringLiteral("penjualan");

// The most ids read from one day's list: a card has a dozen tasks at most.
constexpr qsizetype kBatasCentang = 64;

// The ids stored under `kunci`, in order, without repeats or empty ones. An ini file gives a
// list of one back as a plain text.
QStringList bacaDaftar(const QString &kunci)
{
    const QVariant v = preferensi().value(kunci);
    QStringList mentah;
    if (v.typeId() == QMetaType::QStringList)
        mentah = v.toStringList();
    else if (v.typeId() == QMetaType::QString)
        mentah = QStringList{v.toString()};
    QStringList hasil;
    for (const QString &id : std::as_const(mentah)) {
        // The limit counts the ids kept, so blanks and repeats do not use it up. A caller that
        // writes this list back also drops whatever was stored beyond it.
        if (hasil.size() >= kBatasCentang)
            break;
        if (!id.isEmpty() && !hasil.contains(id))
            hasil.append(id);
    }
    return hasil;
}

// One card that reports its pair, in the order the cards first reported.
struct Laporan {
    // An identity to compare with; it is not dereferenced here.
    const void *kartu;
    KartuTugas::Pasangan pasangan;
    bool memuat;
    // Null for a card without a home page pair. The stored pointer is only compared; writing goes
    // through the pointer passed with the current report, because the page behind an old one may
    // be gone.
    QProperty<std::optional<KartuTugas::Pasangan>> *beranda;
};

std::vector<Laporan> &laporan()
{
    static std::vector<Laporan> daftar;
    return daftar;
}

// Today's progress is the sum of every card, once none of them loads.
void tulisHariIni()
{
    const std::vector<Laporan> &daftar = laporan();
    if (daftar.empty())
        return;
    KartuTugas::Pasangan jumlah{0, 0};
    for (const Laporan &l : daftar) {
        // One loading card holds back the whole sum, so a half-loaded total is not shown. Loaded
        // cards with (2, 5) and (1, 3) give (3, 8).
        if (l.memuat)
            return;
        jumlah.first += l.pasangan.first;
        jumlah.second += l.pasangan.second;
    }
    if (TugasHariIni::progres.value() != std::optional<KartuTugas::Pasangan>(jumlah))
        TugasHariIni::progres = jumlah;
}

} // namespace

QString KartuTugas::_kunciHari(const UserSession &session, const QString &jenis, std::optional<QDate> hari)
{
    const QString bagianJenis = jenis == kJenisKasir ? QString() : u'.' + jenis;
    return QStringLiteral("tugas") + bagianJenis + u'.' + session.company + u'.' + session.username + u'.' +
           ymd(hari.value_or(jam::hariIni()));
}

QStringList KartuTugas::dicentang(const UserSession &session, const QString &jenis, std::optional<QDate> hari)
{
    return bacaDaftar(_kunciHari(session, jenis, hari));
}

QStringList KartuTugas::tandai(const UserSession &session, const QString &jenis, const QString &id, bool centang,
                               QDate hari)
{
    const QString kunci = _kunciHari(session, jenis, hari);
    QStringList daftar = bacaDaftar(kunci);
    // An empty id, or one already in the wanted state, ends here without touching the store.
    if (id.isEmpty() || daftar.contains(id) == centang)
        return daftar;
    if (centang)
        daftar.append(id);
    else
        daftar.removeAll(id);
    QSettings &pref = preferensi();
    // Unticking the last id removes the key, so no empty list stays behind for that day.
    if (daftar.isEmpty())
        pref.remove(kunci);
    else
        pref.setValue(kunci, daftar);
    pref.sync();
    return daftar;
}

std::optional<QString> KartuTugas::judulMenurut(const AturPeran &atur, const QString &id, const QString &judul)
{
    // The first setting with this id decides. Its title "  Cek stok " becomes "Cek stok", and one
    // of blanks alone gives kalimatBawaan. A task without a setting keeps its title and stays
    // visible.
    for (const AturTugas &t : atur.tugas) {
        if (t.kunci != id)
            continue;
        if (!t.aktif)
            return std::nullopt;
        const QString sendiri = t.judul.trimmed();
        return sendiri.isEmpty() ? t.kalimatBawaan : sendiri;
    }
    return judul;
}

QString KartuTugas::judulKartu(const AturPeran &atur, const QString &judulBawaan)
{
    const QString judul = atur.judulTugas.trimmed();
    return judul.isEmpty() ? judulBawaan : judul.toUpper();
}

void KartuTugas::laporProgres(const void *kartu, Pasangan pasangan, bool memuat,
                              QProperty<std::optional<Pasangan>> *beranda)
{
    std::vector<Laporan> &daftar = laporan();
    // A repeated report replaces the card's entry in place, so a card is counted once. This comes
    // before the sums below, which must see the new pair.
    auto it = std::find_if(daftar.begin(), daftar.end(), [kartu](const Laporan &l) { return l.kartu == kartu; });
    if (it == daftar.end())
        daftar.push_back(Laporan{kartu, pasangan, memuat, beranda});
    else
        *it = Laporan{kartu, pasangan, memuat, beranda};

    if (beranda) {
        Pasangan jumlah{0, 0};
        for (const Laporan &l : daftar) {
            if (l.beranda == beranda) {
                jumlah.first += l.pasangan.first;
                jumlah.second += l.pasangan.second;
            }
        }
        if (beranda->value() != std::optional<Pasangan>(jumlah))
            *beranda = jumlah;
    }
    tulisHariIni();
}

void KartuTugas::lupakan(const void *kartu)
{
    std::vector<Laporan> &daftar = laporan();
    const auto ukuran = daftar.size();
    std::erase_if(daftar, [kartu](const Laporan &l) { return l.kartu == kartu; });
    // Taking out the one card that was still loading can release a total held back until now. An
    // address that never reported changes nothing.
    if (daftar.size() != ukuran)
        tulisHariIni();
}

int KartuTugas::jumlahKartu()
{
    return int(laporan().size());
}

// Nothing in the body suspends, so the tick is stored and revisi raised before the caller gets the
// task back. The day is read once, so the check and the key agree even at midnight.
QCoro::Task<void> KartuTugas::centang(UserSession session, QString id, std::optional<QDate> hari)
{
    const QDate hariIni = jam::hariIni();
    // A session still open from an earlier day ticks nothing: its items are not today's.
    if (!hari || *hari == hariIni) {
        const QString kunci = _kunciHari(session, kJenisKasir, hariIni);
        QStringList daftar = bacaDaftar(kunci);
        if (!id.isEmpty() && !daftar.contains(id)) {
            daftar.append(id);
            QSettings &pref = preferensi();
            pref.setValue(kunci, daftar);
            pref.sync();
        }
    }
    revisi = revisi.value() + 1;
    co_return;
}

QCoro::Task<bool> KartuTugas::sudahDicentang(UserSession session, std::optional<QDate> hari)
{
    co_return dicentang(session, kJenisKasir, hari).contains(kPenjualan);
}

} // namespace lotwise
