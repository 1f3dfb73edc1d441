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
QStringView hurufAwal(const QString &kodeBesar)
{
    qsizetype n = 0;
    while (n < kodeBesar.size() && kodeBesar.at(n) >= u'A' && kodeBesar.at(n) <= u'Z')
        ++n;
    return QStringView(kodeBesar).left(n);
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

    // 3. The project code of a document number.
    if (const QString kode = kodeDokumen(detail); !kode.isEmpty()) {
        for (const Proyek &p : daftar) {
            if (p.kode.isEmpty())
                continue;
            const QString besar = p.kode.toUpper();
            if (hurufAwal(besar) == kode)
                return p.id;
        }
    }

    // 4. A project name in the detail: the longest one found, so that "Taman Sentosa" does not
    // take the entries of "Taman Sentosa 2". Of names of one length, the first listed.
    const QString detailBesar = detail.toUpper();
    const Proyek *terpilih = nullptr;
    qsizetype panjang = 0;
    for (const Proyek &p : daftar) {
        if (p.nama.size() < kNamaProyekMin || p.nama.size() <= panjang)
            continue;
        if (detailBesar.contains(p.nama.toUpper())) {
            terpilih = &p;
            panjang = p.nama.size();
        }
    }
    return terpilih ? terpilih->id : QString();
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
