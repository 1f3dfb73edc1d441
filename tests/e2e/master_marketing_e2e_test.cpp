// The marketing page end to end as the administrator: the real application against the real
// sandbox process. A marketer's detail names a project the user may not open by its id; a
// marketer added and changed through the page's save is a sales person of its project in the
// sales form at once, its superior leads the coordinators there and it is offered as a
// superior itself; the activity kinds' colour
// field opens stored colours as the colours they mean, offers its swatches and refuses "#ff".
#include <QTest>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "models/master.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "screens/penjualan/penjualan_form_screen.h"
#include "services/data_master_spek.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "shell/shell.h"
#include "uji.h"
#include "widgets/isian_form.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using lotwise::uji::baris;
using lotwise::uji::teksDi;
using lotwise::uji::tunggu;
using lotwise::uji::tungguBaris;
using lotwise::uji::tungguSampai;
using lotwise::uji::tungguTersimpan;

namespace {

// The form's values for a marketer, as the form gives them.
NilaiForm marketer(const QString &nama, const QString &grup, const QString &proyek)
{
    NilaiForm n;
    n.nilai = {{QStringLiteral("krynm"), nama},
               {QStringLiteral("kryktp"), QStringLiteral("3578099988887777")},
               {QStringLiteral("krytelp"), QStringLiteral("0819")},
               {QStringLiteral("kryemail"), QString()},
               {QStringLiteral("kryalm"), QString()},
               {QStringLiteral("krynpwp"), QString()},
               {QStringLiteral("tgl_join"), QStringLiteral("2026-12-01")},
               {QStringLiteral("krygroup"), grup},
               {QStringLiteral("idatasan"), QStringLiteral("1104")},
               {QStringLiteral("idjabatan"), QString()},
               {QStringLiteral("proyek"), proyek},
               {QStringLiteral("bank_eksternal_id"), QString()},
               {QStringLiteral("kryrek"), QString()}};
    n.teksPilihan = {{QStringLiteral("krygroup"), grup},
                     {QStringLiteral("idatasan"), QStringLiteral("Sari Indah Permata")},
                     {QStringLiteral("idjabatan"), QString()},
                     {QStringLiteral("bank_eksternal_id"), QString()}};
    return n;
}

// The colours the swatches under the colour field `kunci` offer, in order.
QStringList contoh(const DialogForm *f, const QString &kunci)
{
    QStringList h;
    const QWidget *deret = f->findChild<QWidget *>(QStringLiteral("master.form.") + kunci + QStringLiteral(".contoh"));
    if (!deret)
        return h;
    for (const KontrolKlik *k : deret->findChildren<KontrolKlik *>(Qt::FindDirectChildrenOnly))
        h.append(k->toolTip());
    return h;
}

KontrolKlik *contohWarna(const DialogForm *f, const QString &kunci, const QString &warna)
{
    const QWidget *deret = f->findChild<QWidget *>(QStringLiteral("master.form.") + kunci + QStringLiteral(".contoh"));
    if (deret)
        for (KontrolKlik *k : deret->findChildren<KontrolKlik *>(Qt::FindDirectChildrenOnly))
            if (k->toolTip() == warna)
                return k;
    return nullptr;
}

} // namespace

class MasterMarketingE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("admin");
    }

    void cleanup() { tutupAplikasi(); }

    // The agent serves a project no account may open: the detail shows it by its id after the
    // four the administrator may open, by name; the "0" in its projects shows nowhere.
    void proyekAsing()
    {
        bukaAplikasi(sesi, QStringLiteral("11"));
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::marketing);
        QVERIFY(layar);
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));
        QCOMPARE(layar->spek().judul, QStringLiteral("Marketing"));
        QCOMPARE(layar->tampil().size(), 10);
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "kry_id", QStringLiteral("1207"));
        QVERIFY(d);
        QVERIFY2(!d->galat(), qPrintable(d->galat().value_or(QString())));
        const QString isi = teksDi(d);
        // The entries follow their bullets.
        QVERIFY2(isi.endsWith(QStringLiteral("PROYEK\n•\n•\n•\n•\n•\n\nGriya Asri Residence\nTaman Sentosa\nBukit "
                                             "Permata\nPermata Niaga\n26")),
                 qPrintable(isi));
        QVERIFY2(isi.contains(QStringLiteral("Bank\nBank Mandiri")), qPrintable(isi));
        QVERIFY2(isi.contains(QStringLiteral("Group AGEN PROPERTI")), qPrintable(isi));
    }

    // An add for project 23 through the page's own save, then an edit that moves it to project
    // 20: the page shows each, and the sales form's sales-person and coordinator lists of the
    // project read them at once (the coordinator who leads the marketer comes first, marked).
    void tambahUbahDiPenjualan()
    {
        bukaAplikasi(sesi, QStringLiteral("11"));
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::marketing);
        QVERIFY(layar);
        const TabMaster &tab = layar->spek().daftarTab.first();
        auto api = std::make_shared<KaveraApi>(sesi);

        // What the sales form of the project offers: the marketer as a sales person, and its
        // superior first among the coordinators, marked.
        struct DiPenjualan {
            bool penjual = false, atasanDulu = false;
            bool operator==(const DiPenjualan &) const = default;
        };
        const auto diPenjualan = [&](const QString &prj, const QString &nama) {
            PenjualanFormScreen::Argumen a;
            a.session = sesi;
            a.jumlah = 1;
            a.proyekId = prj;
            PenjualanFormScreen l(a);
            DiPenjualan h;
            for (const MarketingItem &m : tunggu(l.master()->marketing(prj)))
                h.penjual = h.penjual || m.nama == nama;
            const QList<Koordinator> k = tunggu(l.master()->koordinator(prj));
            h.atasanDulu = !k.isEmpty() && k.first().id == u"1104" && k.first().atasanMarketing;
            uji::tungguJaringanSepi();
            return h;
        };
        QCOMPARE(diPenjualan(QStringLiteral("23"), QStringLiteral("Nina E2E")), DiPenjualan{});

        BookingResult r = tunggu(tab.form.simpan(
            api, std::nullopt,
            marketer(QStringLiteral("Nina E2E"), QStringLiteral("TIM CHARLIE"), QStringLiteral("23")), std::nullopt));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        layar->segarkan();
        QVERIFY(tungguBaris(layar, "kry_nm", QStringLiteral("Nina E2E")));
        const RekMaster baru = baris(layar, "kry_nm", QStringLiteral("Nina E2E"));
        QCOMPARE(baru.s("atasan_nm"), QStringLiteral("Sari Indah Permata"));
        QCOMPARE(baru.s("kry_status"), QStringLiteral("1"));
        QCOMPARE(diPenjualan(QStringLiteral("23"), QStringLiteral("Nina E2E")), (DiPenjualan{true, true}));
        // A marketer is an employee: the form offers it as a superior from now on.
        QVERIFY(uji::pilihanForm(Hal::marketing, QStringLiteral("idatasan"), api).contains(QStringLiteral("Nina E2E")));

        // The edit reads the record as the detail does, keeps its status, names the position
        // chosen and moves it to project 20.
        const RekMaster rinci = tunggu(tab.muatRincian(api, baru));
        NilaiForm ubah =
            marketer(QStringLiteral("Nina Kartika E2E"), QStringLiteral("TIM BRAVO"), QStringLiteral("20"));
        ubah.nilai[QStringLiteral("idjabatan")] = QStringLiteral("5");
        ubah.teksPilihan[QStringLiteral("idjabatan")] = QStringLiteral("KOORDINATOR MARKETING");
        r = tunggu(tab.form.simpan(api, rinci, ubah, std::nullopt));
        QVERIFY2(r.ok, qPrintable(r.pesan));
        layar->segarkan();
        QVERIFY(tungguBaris(layar, "kry_nm", QStringLiteral("Nina Kartika E2E")));
        QCOMPARE(baris(layar, "kry_nm", QStringLiteral("Nina Kartika E2E")).s("kry_id"), baru.s("kry_id"));
        QCOMPARE(diPenjualan(QStringLiteral("23"), QStringLiteral("Nina Kartika E2E")), DiPenjualan{});
        const RekMaster diubah = tunggu(tab.muatRincian(api, baru));
        QCOMPARE(diubah.s("kry_status"), QStringLiteral("1"));
        QCOMPARE(diubah.s("kry_jbt"), QStringLiteral("KOORDINATOR MARKETING"));
        QCOMPARE(diPenjualan(QStringLiteral("20"), QStringLiteral("Nina Kartika E2E")).penjual, true);

        // A delete from the detail takes it out of the sales list too.
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "kry_id", baru.s("kry_id"));
        QVERIFY(d);
        d->tombolHapus()->klik();
        QWidget *tanya = uji::tungguKonfirmasi(shell.get(), QStringLiteral("master.tanyaHapus"));
        QVERIFY(tanya);
        QVERIFY(uji::jawabYa(tanya));
        QVERIFY(tungguBaris(layar, "kry_id", baru.s("kry_id"), false));
        QCOMPARE(diPenjualan(QStringLiteral("20"), QStringLiteral("Nina Kartika E2E")), DiPenjualan{});
    }

    // Activity kinds: stored "1d4ed8", "#fff" and "" open as colours with eight swatches; a
    // swatch tap fills the field; "#ff" is refused under the field with nothing sent; an edit
    // and an add save.
    void warnaJenisAktivitas()
    {
        bukaAplikasi(sesi, QStringLiteral("11"));
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::marketing);
        QVERIFY(layar);
        layar->setTab(1);
        QCOMPARE(layar->tabKini().label, QStringLiteral("Jenis Aktivitas"));
        QTRY_VERIFY_WITH_TIMEOUT(!layar->memuat(), 20000);
        QVERIFY(!layar->muatan()->galat);
        QCOMPARE(layar->tampil().size(), 7);

        const auto bukaUbah = [&](const QString &id) -> DialogForm * {
            DialogRincian *d = uji::ketukBaris(shell.get(), layar, "mark_jns_aktiv_id", id);
            if (!d)
                return nullptr;
            d->tombolUbah()->klik();
            return uji::tungguForm(shell.get());
        };
        for (const auto &[id, dibuka] : {std::pair{"3", "#ffffff"}, std::pair{"4", "#3d1a1a"}}) {
            DialogForm *f = bukaUbah(QString::fromLatin1(id));
            QVERIFY(f && f->siap());
            QCOMPARE(f->nilaiMentah(QStringLiteral("wrn")), QString::fromLatin1(dibuka));
            f->dialog()->tutup();
            QTRY_VERIFY(!shell->findChild<DialogForm *>());
        }

        DialogForm *f = bukaUbah(QStringLiteral("2"));
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(QStringLiteral("wrn")), QStringLiteral("#1d4ed8"));
        QCOMPARE(contoh(f, QStringLiteral("wrn")),
                 (QStringList{"#3d1a1a", "#951a1a", "#c2410c", "#b45309", "#15803d", "#0f766e", "#1d4ed8", "#6d28d9"}));
        KontrolKlik *ungu = contohWarna(f, QStringLiteral("wrn"), QStringLiteral("#6d28d9"));
        QVERIFY(ungu);
        QTest::mouseClick(ungu, Qt::LeftButton);
        QCOMPARE(f->nilaiMentah(QStringLiteral("wrn")), QStringLiteral("#6d28d9"));

        f->setTeks(QStringLiteral("wrn"), QStringLiteral("#ff"));
        f->kaki()->tombolSimpan()->klik();
        QTRY_COMPARE(f->isianTeks(QStringLiteral("wrn"))->galat(), std::optional(QStringLiteral("Format #rrggbb")));
        QVERIFY(!f->mengirim());
        QCOMPARE(baris(layar, "mark_jns_aktiv_id", QStringLiteral("2")).s("mark_jns_aktiv_wrn"),
                 QStringLiteral("1d4ed8"));

        f->setTeks(QStringLiteral("wrn"), QStringLiteral("#0F766E"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Data jenis aktivitas disimpan.")));
        QVERIFY(tungguBaris(layar, "mark_jns_aktiv_wrn", QStringLiteral("#0F766E")));

        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(QStringLiteral("wrn")), QStringLiteral("#3d1a1a"));
        f->setTeks(QStringLiteral("kd"), QStringLiteral("MJA-E2E"));
        f->setTeks(QStringLiteral("nm"), QStringLiteral("<b>Webinar</b>"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Jenis Aktivitas ditambahkan.")));
        QVERIFY(tungguBaris(layar, "mark_jns_aktiv_kd", QStringLiteral("MJA-E2E")));
        const RekMaster baru = baris(layar, "mark_jns_aktiv_kd", QStringLiteral("MJA-E2E"));
        QCOMPARE(baru.s("mark_jns_aktiv_nm"), QStringLiteral("<b>Webinar</b>"));
        QCOMPARE(baru.s("mark_jns_aktiv_wrn"), QStringLiteral("#3d1a1a"));
    }
};

QTEST_MAIN(MasterMarketingE2eTest)
#include "master_marketing_e2e_test.moc"
