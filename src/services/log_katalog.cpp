#include "services/log_katalog.h"

#include <QHash>
#include <QRegularExpression>

#include "services/tindak_lanjut.h"
#include "utils/format.h"

namespace lotwise {

namespace {

using K = KategoriLog;

struct Katalog {
    QHash<QString, InfoAksi> peta;

    Katalog()
    {
        const auto t = [this](const char *kode, const char *label, const char *ikon, K k) {
            peta.insert(QString::fromLatin1(kode), InfoAksi{QString::fromUtf8(label), QString::fromLatin1(ikon), k});
        };
        t("tindak_lanjut", "Tindak lanjut", "checklist", K::tindakLanjut);
        t("tindak_lanjut_batal", "Batal tindak lanjut", "undo", K::tindakLanjut);
        t("penjualan", "Input penjualan", "point_of_sale", K::input);
        t("ubah_penjualan", "Ubah penjualan", "edit_note", K::input);
        t("pembayaran", "Catat pembayaran", "receipt_long", K::input);
        t("kontrak", "Buat kontrak", "description", K::input);
        t("update_kpr", "Update proses KPR", "account_balance", K::input);
        t("akad_cash", "Akad konsumen cash", "handshake", K::input);
        t("isi_bank_kpr", "Isi bank KPR", "account_balance", K::input);
        t("legalitas", "Update legalitas", "gavel", K::input);
        t("penerimaan_bf", "Terima booking fee", "payments", K::input);
        t("pembayaran_titipan", "Catat pembayaran titipan", "inventory_2", K::input);
        t("ubah_pembayaran", "Ubah pembayaran", "edit_note", K::input);
        t("hapus_pembayaran", "Hapus pembayaran", "delete", K::input);
        t("ubah_pembayaran_titipan", "Ubah pembayaran titipan", "edit_note", K::input);
        t("hapus_pembayaran_titipan", "Hapus pembayaran titipan", "delete", K::input);
        t("kwitansi_lain", "Buat kwitansi lain-lain", "receipt", K::input);
        t("ubah_kwitansi_lain", "Ubah kwitansi lain-lain", "edit", K::input);
        t("hapus_kwitansi_lain", "Hapus kwitansi lain-lain", "delete", K::input);
        t("tambah_unit", "Tambah unit", "add_home", K::input);
        t("ubah_unit", "Ubah data unit", "holiday_village", K::input);
        t("master", "Ubah data master", "dataset", K::input);
        t("berkas", "Berkas konsumen", "upload_file", K::input);
        t("onboarding_mulai", "Mulai onboarding", "play_circle", K::onboarding);
        t("onboarding_selesai", "Onboarding selesai", "task_alt", K::onboarding);
        t("login", "Masuk", "login", K::akun);
        t("logout", "Keluar", "logout", K::akun);
        t("alarm_shown", "Alarm muncul", "alarm", K::alarm);
        t("alarm_snooze", "Tunda alarm", "snooze", K::alarm);
        t("alarm_ack", "Tutup alarm", "alarm_on", K::alarm);
        t("alarm_no_work", "Tidak ada pekerjaan", "event_busy", K::alarm);
        t("alarm_tunda", "Tunda alarm", "snooze", K::alarm);
        t("alarm_oke", "Oke, saya kerjakan", "check", K::alarm);
        t("alarm_oke_gagal", "Oke tanpa progres", "running_with_errors", K::alarm);
        t("alarm_tidak_ada", "Tidak ada pekerjaan", "event_busy", K::alarm);
        // The embedded icon font has one style: the outlined tick clock is the same glyph.
        t("pengaturan_alarm", "Ubah pengaturan alarm", "alarm_on", K::alarm);
        t("uji_alarm", "Kirim uji alarm", "science", K::alarm);
        t("pengaturan_peran", "Ubah pengaturan peran", "admin_panel_settings", K::lainnya);
    }
};

const Katalog &katalog()
{
    static const Katalog k;
    return k;
}

// The leading run of capital letters A to Z of a project code, upper-cased first.
QStringView hurufAwal(QStringView kodeBesar)
{
    qsizetype n = 0;
    while (n < kodeBesar.size() && kodeBesar.at(n) >= u'A' && kodeBesar.at(n) <= u'Z')
        ++n;
    return kodeBesar.left(n);
}

// The project code named by a document number in the detail: an order letter or contract
// number ("SPR-BPM/…"), else a receipt number ("…/TSN-KWT/…"). Empty when there is none.
QString kodeDokumen(const QString &detail)
{
    static const QRegularExpression dokumen(QStringLiteral("(?:PPJB|SPR|SPK)-([A-Z]{2,5})\\b"));
    static const QRegularExpression kwitansi(QStringLiteral("/([A-Z]{2,5})-KWT/"));
    // The patterns need their fixed text; most details hold none of it.
    if (detail.contains(QLatin1String("PPJB-")) || detail.contains(QLatin1String("SPR-")) ||
        detail.contains(QLatin1String("SPK-"))) {
        const QRegularExpressionMatch m = dokumen.match(detail);
        if (m.hasMatch())
            return m.captured(1);
    }
    if (detail.contains(QLatin1String("-KWT/"))) {
        const QRegularExpressionMatch m = kwitansi.match(detail);
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

constexpr qsizetype kNamaProyekMin = 5;

// What the rules read of a project list, made once per list: the leading letters of each code
// and the upper-cased names long enough to be looked for ("" otherwise).
struct PetaProyek {
    QList<Proyek> daftar; // holds the list's data, so that its address names it while cached
    QStringList kodeAwal;
    QStringList namaBesar;
    bool adaNama = false;
};

const PetaProyek &petaProyek(const QList<Proyek> &daftar)
{
    // A load places every entry against one list: the list's shared data identifies it. The
    // copy kept here keeps that data alive, so a changed list is a new one.
    thread_local PetaProyek peta;
    if (peta.daftar.constData() == daftar.constData() && peta.daftar.size() == daftar.size() &&
        peta.kodeAwal.size() == daftar.size())
        return peta;
    peta = PetaProyek{};
    peta.daftar = daftar;
    peta.kodeAwal.reserve(daftar.size());
    peta.namaBesar.reserve(daftar.size());
    for (const Proyek &p : daftar) {
        peta.kodeAwal.append(hurufAwal(p.kode.toUpper()).toString());
        const bool cukup = p.nama.size() >= kNamaProyekMin;
        peta.namaBesar.append(cukup ? p.nama.toUpper() : QString());
        peta.adaNama = peta.adaNama || cukup;
    }
    return peta;
}

} // namespace

const QList<KategoriLog> &daftarKategoriLog()
{
    static const QList<KategoriLog> semua{K::semua, K::tindakLanjut, K::input,  K::onboarding,
                                          K::akun,  K::alarm,        K::lainnya};
    return semua;
}

QString labelKategori(KategoriLog k)
{
    switch (k) {
    case K::semua:
        return QStringLiteral("Semua");
    case K::tindakLanjut:
        return QStringLiteral("Tindak lanjut");
    case K::input:
        return QStringLiteral("Input data");
    case K::onboarding:
        return QStringLiteral("Onboarding");
    case K::akun:
        return QStringLiteral("Masuk/keluar");
    case K::alarm:
        return QStringLiteral("Alarm");
    case K::lainnya:
        return QStringLiteral("Lainnya");
    }
    return QStringLiteral("Lainnya");
}

InfoAksi infoAksi(const QString &aksi)
{
    const Katalog &k = katalog();
    if (const auto it = k.peta.constFind(aksi); it != k.peta.cend())
        return *it;
    QString teks = aksi;
    teks.replace(u'_', u' ');
    return InfoAksi{judulNama(teks), QStringLiteral("bolt"), K::lainnya};
}

KategoriLog kategoriAksi(const QString &aksi)
{
    const Katalog &k = katalog();
    const auto it = k.peta.constFind(aksi);
    return it != k.peta.cend() ? it->kategori : K::lainnya;
}

QString proyekLog(const EntriLog &e, const QList<Proyek> &daftar)
{
    // 1. The entry's own tag.
    if (!e.proyek.isEmpty() && e.proyek != u"0")
        return e.proyek;

    const QString &detail = e.detail;
    if (detail.isEmpty())
        return {};

    // 2. A sale's reference "penjualan-<id>".
    if (detail.contains(QLatin1String("penjualan-"))) {
        static const QRegularExpression penjualan(QStringLiteral("penjualan-(\\d+)"));
        const QRegularExpressionMatch m = penjualan.match(detail);
        if (m.hasMatch())
            return m.captured(1);
    }
    if (daftar.isEmpty())
        return {};

    const PetaProyek &peta = petaProyek(daftar);

    // 3. The project code of a document number.
    if (const QString kode = kodeDokumen(detail); !kode.isEmpty()) {
        for (qsizetype i = 0; i < daftar.size(); ++i)
            if (!peta.kodeAwal[i].isEmpty() && peta.kodeAwal[i] == kode)
                return daftar[i].id;
    }

    // 4. A project name in the detail: the longest one found, so that "Taman Sentosa" does not
    // take the entries of "Taman Sentosa 2". Of names of one length, the first listed.
    if (peta.adaNama) {
        const QString detailBesar = detail.toUpper();
        qsizetype terpilih = -1;
        for (qsizetype i = 0; i < daftar.size(); ++i) {
            const QString &nama = peta.namaBesar[i];
            if (nama.isEmpty() || (terpilih >= 0 && daftar[i].nama.size() <= daftar[terpilih].nama.size()))
                continue;
            if (detailBesar.contains(nama))
                terpilih = i;
        }
        if (terpilih >= 0)
            return daftar[terpilih].id;
    }
    return {};
}

QString namaProyekLog(const QString &kunci, const QList<Proyek> &daftar)
{
    if (kunci.isEmpty())
        return QStringLiteral("Umum");
    for (const Proyek &p : daftar)
        if (p.id == kunci)
            return judulKapital(p.nama);
    return judulKapital(QStringLiteral("Proyek ") + kunci);
}

QString namaEntri(const EntriLog &e)
{
    return e.oleh.isEmpty() ? e.user : judulNama(e.oleh);
}

QString kunciPengguna(const EntriLog &e)
{
    if (!e.user.isEmpty())
        return e.user;
    return e.oleh.isEmpty() ? QString() : judulNama(e.oleh);
}

} // namespace lotwise
