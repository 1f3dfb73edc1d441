#include "services/pengaturan_alarm.h"

#include <QRegularExpression>

#include <algorithm>
#include <exception>

#include "services/alarm_tim.h"
#include "services/galat.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "utils/format.h"

namespace lotwise {

namespace pengaturan_alarm {

namespace {

// The whole number of a text of digits only (an optional sign), else none.
std::optional<int> bulat(const QString &teks)
{
    static const QRegularExpression pola(QStringLiteral("^[+-]?\\d{1,6}$"));
    if (!pola.match(teks).hasMatch())
        return std::nullopt;
    return teks.toInt();
}

// Waits for a task and keeps its failure instead of throwing it, so that every request of a load
// is awaited to its end before the first failure is thrown.
template <typename T> QCoro::Task<std::pair<std::optional<T>, std::exception_ptr>> tampung(QCoro::Task<T> t)
{
    try {
        T nilai = co_await std::move(t);
        co_return std::pair<std::optional<T>, std::exception_ptr>{std::move(nilai), nullptr};
    } catch (...) {
        co_return std::pair<std::optional<T>, std::exception_ptr>{std::nullopt, std::current_exception()};
    }
}

} // namespace

std::pair<QList<OrangAlarm>, QHash<QString, QString>> bacaKaryawan(const QList<Baris> &baris)
{
    QList<OrangAlarm> orang;
    QHash<QString, QString> jabatan;
    for (const Baris &b : baris) {
        const QString id = baca::sMentah(b.nilai("kry_id"));
        const QString nama = baca::s(b.nilai("kry_nm"));
        QString jab = baca::s(b.nilai("jab_nm"));
        if (jab.isEmpty())
            jab = baca::s(b.nilai("kry_jbt"));
        jab.remove(QStringLiteral("None"));
        jabatan.insert(id, jab.trimmed());
        if (!id.isEmpty() && !nama.isEmpty())
            orang.append(OrangAlarm{id, nama, std::nullopt});
    }
    // Sorted by the lower-case name, each folded once.
    QList<std::pair<QString, qsizetype>> urut;
    urut.reserve(orang.size());
    for (qsizetype i = 0; i < orang.size(); ++i)
        urut.append({orang[i].nama.toLower(), i});
    std::stable_sort(urut.begin(), urut.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<OrangAlarm> hasil;
    hasil.reserve(orang.size());
    for (const auto &[kunci, i] : urut)
        hasil.append(std::move(orang[i]));
    return {std::move(hasil), std::move(jabatan)};
}

QCoro::Task<DataPengaturanAlarm> muat(UserSession session, std::shared_ptr<KaveraApi> api)
{
    // All four start before the first is awaited.
    QCoro::Task<std::pair<std::optional<std::optional<StatusAlarmTim>>, std::exception_ptr>> tStatus =
        tampung(AlarmTim::segarkan(session));
    QCoro::Task<std::pair<std::optional<QList<Proyek>>, std::exception_ptr>> tProyek =
        tampung(InfoAkun::akses(session));
    QCoro::Task<std::pair<std::optional<QList<Baris>>, std::exception_ptr>> tKaryawan = tampung(api->fetchKaryawan());
    QCoro::Task<std::pair<std::optional<TimProyek>, std::exception_ptr>> tTim = tampung(api->fetchTimProyek());

    auto status = co_await std::move(tStatus);
    auto proyek = co_await std::move(tProyek);
    auto karyawan = co_await std::move(tKaryawan);
    auto tim = co_await std::move(tTim);

    for (const std::exception_ptr &e : {status.second, proyek.second, karyawan.second})
        if (e) {
            try {
                std::rethrow_exception(e);
            } catch (const ApiException &) {
                throw;
            } catch (const DataTidakValid &d) {
                throw ApiException(d.message);
            } catch (...) {
                throw ApiException(kGagalMuat);
            }
        }
    if (!status.first || !*status.first)
        throw ApiException(kGagalMuat);

    DataPengaturanAlarm d;
    d.konfig = (*status.first)->konfigurasi;
    d.proyek = std::move(*proyek.first);
    auto [orang, jabatan] = bacaKaryawan(*karyawan.first);
    d.karyawan = std::move(orang);
    d.jabatan = std::move(jabatan);
    d.tim = std::move(tim.first);
    co_return d;
}

// ---- the schedule

QString labelTunda(int menit)
{
    if (menit < 60 || menit % 60 != 0)
        return QString::number(menit) + QStringLiteral(" menit");
    return QString::number(menit / 60) + QStringLiteral(" jam");
}

std::optional<int> bacaMenitTunda(const QString &teks)
{
    const std::optional<int> n = bulat(teks.trimmed());
    if (!n || *n < alarm::kTundaMin || *n > alarm::kTundaMaks)
        return std::nullopt;
    return n;
}

QList<int> tambahTunda(const QList<int> &tunda, int menit)
{
    if (tunda.contains(menit) || tunda.size() >= kMaksPilihanTunda || menit < alarm::kTundaMin ||
        menit > alarm::kTundaMaks)
        return tunda;
    QList<int> baru = tunda;
    baru.append(menit);
    std::sort(baru.begin(), baru.end());
    return baru;
}

QList<int> hapusTunda(const QList<int> &tunda, int menit)
{
    if (tunda.size() <= 1)
        return tunda;
    QList<int> baru = tunda;
    baru.removeOne(menit);
    return baru;
}

QList<int> aturHari(const QList<int> &hari, int hariIso, bool pilih)
{
    QList<int> baru = hari;
    baru.removeAll(hariIso);
    if (pilih)
        baru.append(hariIso);
    std::sort(baru.begin(), baru.end());
    return baru;
}

std::pair<int, int> awalJam(const QString &teks)
{
    const qsizetype awal = teks.indexOf(u':');
    const qsizetype akhir = teks.lastIndexOf(u':');
    const std::optional<int> j = awal < 0 ? std::nullopt : bulat(teks.left(awal).trimmed());
    const std::optional<int> m = akhir < 0 ? std::nullopt : bulat(teks.mid(akhir + 1).trimmed());
    // A stored time off the clock starts the picker at the nearest time on it.
    return {std::clamp(j.value_or(13), 0, 23), std::clamp(m.value_or(0), 0, 59)};
}

QString tulisJam(int jam, int menit)
{
    return QStringLiteral("%1:%2").arg(jam, 2, 10, QLatin1Char('0')).arg(menit, 2, 10, QLatin1Char('0'));
}

std::optional<int> menitHari(const QString &teks)
{
    const QStringList bagian = teks.split(u':');
    if (bagian.size() != 2)
        return std::nullopt;
    const std::optional<int> j = bulat(bagian[0]);
    const std::optional<int> m = bulat(bagian[1]);
    if (!j || !m)
        return std::nullopt;
    return *j * 60 + *m;
}

std::optional<QString> cekBatasAm(const KonfigAlarm &k)
{
    const std::optional<int> mulai = menitHari(k.mulai);
    const std::optional<int> selesai = menitHari(k.selesai);
    const std::optional<int> am = menitHari(k.batasAm);
    if (!mulai || !selesai || !am)
        return std::nullopt;
    if (*am > *mulai && *am < *selesai)
        return std::nullopt;
    return QStringLiteral("Laporan Area Manager (") + k.batasAm + QStringLiteral(") harus di antara jam mulai ") +
           k.mulai + QStringLiteral(" dan jam pulang ") + k.selesai +
           QStringLiteral(" — di luar jam kerja alarm tidak dibunyikan.");
}

// ---- recipients

const ProyekAlarm *proyekDi(const KonfigAlarm &k, const QString &proyekId)
{
    for (const ProyekAlarm &p : k.proyek)
        if (p.id == proyekId)
            return &p;
    return nullptr;
}

QList<BarisPenerima> barisProyek(const KonfigAlarm &k, const QString &proyekId)
{
    const ProyekAlarm *p = proyekDi(k, proyekId);
    const QList<OrangAlarm> staff = p ? p->orang(LevelAlarm::staff) : QList<OrangAlarm>();
    QList<BarisPenerima> baris;
    for (DivisiAlarm d : divisi_alarm::semua()) {
        BarisPenerima b{BarisPenerima::Jenis::divisi, d, divisi_alarm::label(d), {}};
        for (const OrangAlarm &o : staff)
            if (o.divisi == d)
                b.orang.append(o);
        baris.append(b);
    }
    BarisPenerima lain{BarisPenerima::Jenis::staffLain, std::nullopt, QStringLiteral("Staff lain"), {}};
    for (const OrangAlarm &o : staff)
        if (!o.divisi)
            lain.orang.append(o);
    if (!lain.orang.isEmpty())
        baris.append(lain);
    baris.append({BarisPenerima::Jenis::pimpro, std::nullopt, QStringLiteral("Pimpro"),
                  p ? p->orang(LevelAlarm::pimpro) : QList<OrangAlarm>()});
    baris.append({BarisPenerima::Jenis::am, std::nullopt, QStringLiteral("Area Manager"),
                  p ? p->orang(LevelAlarm::am) : QList<OrangAlarm>()});
    return baris;
}

KonfigAlarm ganti(const KonfigAlarm &k, const QString &proyekId, LevelAlarm level, const QList<OrangAlarm> &orang)
{
    QList<ProyekAlarm> proyek = k.proyek;
    auto it = std::find_if(proyek.begin(), proyek.end(), [&](const ProyekAlarm &p) { return p.id == proyekId; });
    if (it == proyek.end()) {
        proyek.append(ProyekAlarm{proyekId, {}});
        it = proyek.end() - 1;
    }
    it->penerima[std::size_t(level)] = orang;
    KonfigAlarm::Ubah u;
    u.proyek = std::move(proyek);
    return k.salin(u);
}

KonfigAlarm gantiDivisi(const KonfigAlarm &k, const QString &proyekId, std::optional<DivisiAlarm> divisi,
                        const QList<OrangAlarm> &orang)
{
    QSet<QString> baru;
    for (const OrangAlarm &o : orang)
        baru.insert(o.id);
    QList<OrangAlarm> staff;
    QSet<QString> ada;
    if (const ProyekAlarm *p = proyekDi(k, proyekId))
        for (const OrangAlarm &o : p->orang(LevelAlarm::staff))
            if (o.divisi != divisi && !baru.contains(o.id) && !ada.contains(o.id)) {
                staff.append(o);
                ada.insert(o.id);
            }
    for (const OrangAlarm &o : orang)
        if (!ada.contains(o.id)) {
            staff.append(OrangAlarm{o.id, o.nama, divisi});
            ada.insert(o.id);
        }
    return ganti(k, proyekId, LevelAlarm::staff, staff);
}

QList<OrangAlarm> tanpa(const QList<OrangAlarm> &orang, const QString &id)
{
    QList<OrangAlarm> baru = orang;
    for (qsizetype i = 0; i < baru.size(); ++i)
        if (baru[i].id == id) {
            baru.removeAt(i);
            break;
        }
    return baru;
}

// ---- saving

QString pesanBasi(const QString &oleh)
{
    const QString siapa = oleh.trimmed().isEmpty() ? QStringLiteral("perangkat lain") : oleh.trimmed();
    return QStringLiteral("Pengaturan alarm sudah diubah oleh ") + siapa +
           QStringLiteral(" sejak halaman ini dibuka. Muat ulang dulu, lalu ulangi perubahan Anda.");
}

QCoro::Task<HasilSimpan> simpan(UserSession session, KonfigAlarm salinan)
{
    // The copy carries the change stamp it was loaded with: another device's save since then
    // would be overwritten by this one.
    QCoro::Task<std::optional<StatusAlarmTim>> baca = AlarmTim::segarkan(session);
    const std::optional<StatusAlarmTim> kini = co_await std::move(baca);
    if (kini && kini->konfigurasi.diubah != salinan.diubah) {
        // The server may hold this very copy already: a save whose answer was lost went through.
        KonfigAlarm sama = kini->konfigurasi;
        sama.diubah = salinan.diubah;
        sama.oleh = salinan.oleh;
        if (sama == salinan)
            co_return HasilSimpan{HasilSimpan::Jenis::tersimpan, kTersimpan, kini->konfigurasi};
        co_return HasilSimpan{HasilSimpan::Jenis::basi, pesanBasi(kini->konfigurasi.oleh), std::nullopt};
    }

    QCoro::Task<std::optional<QString>> kirim = AlarmTim::simpanKonfig(session, salinan);
    const std::optional<QString> galat = co_await std::move(kirim);
    if (galat)
        co_return HasilSimpan{HasilSimpan::Jenis::ditolak, *galat, std::nullopt};
    const std::optional<StatusAlarmTim> sesudah = AlarmTim::status.value();
    co_return HasilSimpan{HasilSimpan::Jenis::tersimpan, kTersimpan,
                          sesudah ? sesudah->konfigurasi : std::move(salinan)};
}

} // namespace pengaturan_alarm

// ---- the people picker

DaftarPilihOrang::DaftarPilihOrang(Masukan m)
    : _m(std::move(m))
{
    if (_m.tim && !_m.tim->isEmpty())
        _tim = _m.tim;
    QSet<QString> diKandidat;
    for (const OrangAlarm &o : _m.kandidat)
        diKandidat.insert(o.id);
    QSet<QString> sebelum;
    for (const OrangAlarm &o : _m.terpilih) {
        sebelum.insert(o.id);
        _pilih.insert(o.id);
    }
    const auto tambah = [this](const OrangAlarm &o, bool bebasTim) {
        Entri e;
        e.orang = o;
        e.sub = _m.jabatan.value(o.id);
        e.kunci = (o.nama + u' ' + e.sub).toLower();
        e.cocok = _m.cocok && _m.cocok(e.sub);
        e.bebasTim = bebasTim;
        _entri.append(std::move(e));
    };
    _entri.reserve(_m.kandidat.size() + _m.terpilih.size());
    QSet<QString> sudah;
    for (const OrangAlarm &o : _m.terpilih)
        if (!diKandidat.contains(o.id) && !sudah.contains(o.id)) {
            sudah.insert(o.id);
            tambah(o, true);
        }
    for (const OrangAlarm &o : _m.kandidat)
        tambah(o, !_tim || _tim->contains(o.id) || sebelum.contains(o.id));
}

QList<int> DaftarPilihOrang::saring(const QString &cari, bool semua) const
{
    const QString q = cari.trimmed().toLower();
    QList<int> cocok;
    QList<int> lain;
    for (int i = 0; i < int(_entri.size()); ++i) {
        const Entri &e = _entri[i];
        if (!semua && !e.bebasTim)
            continue;
        if (!q.isEmpty() && !e.kunci.contains(q))
            continue;
        (e.cocok ? cocok : lain).append(i);
    }
    cocok.append(lain);
    return cocok;
}

void DaftarPilihOrang::setDipilih(const QString &id, bool pilih)
{
    if (pilih)
        _pilih.insert(id);
    else
        _pilih.remove(id);
}

QList<OrangAlarm> DaftarPilihOrang::hasil() const
{
    QList<OrangAlarm> h;
    QSet<QString> ada;
    for (const QList<OrangAlarm> *daftar : {&_m.terpilih, &_m.kandidat})
        for (const OrangAlarm &o : *daftar)
            if (_pilih.contains(o.id) && !ada.contains(o.id)) {
                ada.insert(o.id);
                h.append(o);
            }
    return h;
}

// ---- tests

namespace uji_alarm {

QString pesanKirim(JenisUji jenis, int n, int m)
{
    QStringList kalimat{QStringLiteral("Uji \"") + jenis_uji::label(jenis) + QStringLiteral("\" dikirim ke ") +
                        QString::number(n) + QStringLiteral(" orang.")};
    if (m > 0)
        kalimat.append(QString::number(m) + QStringLiteral(" sedang membuka aplikasi — langsung tampil."));
    if (n - m > 0)
        kalimat.append(QString::number(n - m) + QStringLiteral(" lainnya tampil saat aplikasinya dibuka (30 menit)."));
    return kalimat.join(u' ');
}

QSet<QString> online(const DataUji &data)
{
    QSet<QString> s;
    for (const PenggunaUji &p : data.pengguna)
        if (p.online)
            s.insert(p.id);
    return s;
}

StatusUji status(const UjiAlarm &u, const QDateTime &sekarang, const QSet<QString> &online)
{
    if (u.tampil)
        return {QStringLiteral("Tampil ") + jam(u.tampil->toLocalTime()) + QStringLiteral(" · ") +
                    (u.cara == u"notifikasi" ? QStringLiteral("notifikasi") : QStringLiteral("aplikasi")),
                StatusUji::Warna::sukses, QStringLiteral("check_circle")};
    if (u.menunggu(sekarang))
        return {online.contains(u.kepada) ? QStringLiteral("Menunggu · sedang online")
                                          : QStringLiteral("Menunggu aplikasi dibuka"),
                StatusUji::Warna::peringatan, QStringLiteral("schedule")};
    return {QStringLiteral("Tidak tampil · kedaluwarsa"), StatusUji::Warna::redup, QStringLiteral("cancel")};
}

QString namaPenerima(const UjiAlarm &u)
{
    return judulKapital(u.nama.isEmpty() ? u.kepada : u.nama);
}

QString keterangan(const UjiAlarm &u)
{
    QStringList bagian{jenis_uji::label(u.jenis)};
    if (u.waktu)
        bagian.append(QStringLiteral("dikirim ") + jam(u.waktu->toLocalTime()));
    if (!u.oleh.isEmpty())
        bagian.append(QStringLiteral("oleh ") + judulKapital(u.oleh));
    return bagian.join(QStringLiteral(" · "));
}

QString keteranganPengguna(const PenggunaUji &p, const QHash<QString, QString> &jabatan)
{
    QStringList bagian;
    const QString jab = p.jabatan.isEmpty() ? jabatan.value(p.id) : p.jabatan;
    if (!jab.isEmpty())
        bagian.append(jab);
    if (p.online)
        bagian.append(QStringLiteral("online sekarang"));
    else if (p.terakhir) {
        const QDateTime t = p.terakhir->toLocalTime();
        bagian.append(QStringLiteral("terakhir aktif ") + tanggalSedang(t.date()) + u' ' + jam(t));
    }
    return bagian.join(QStringLiteral(" · "));
}

QSet<QString> sudahTerkirim(const DataUji &baru, const QSet<QString> &sebelum, JenisUji jenis,
                            const QStringList &kepada)
{
    const QSet<QString> dikirim(kepada.begin(), kepada.end());
    QSet<QString> ada;
    for (const UjiAlarm &u : baru.uji)
        if (!sebelum.contains(u.id) && u.jenis == jenis && dikirim.contains(u.kepada))
            ada.insert(u.kepada);
    return ada;
}

} // namespace uji_alarm

} // namespace lotwise
