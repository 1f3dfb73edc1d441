#include "services/kartu_tugas.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "services/preferensi.h"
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
        if (hasil.size() >= kBatasCentang)
            break;
        if (!id.isEmpty() && !hasil.contains(id))
            hasil.append(id);
    }
    return hasil;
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
