// The marketing page end to end as the administrator: the real application against the real
// sandbox process. A marketer's detail names a project the user may not open by its id; an
// untouched edit keeps the stored position name, status and that project; a marketer added and
// changed through the form is a sales person of its project in the sales form at once, its
// superior leads the coordinators there and it is offered as a superior itself; the activity
// kinds' colour field opens stored colours as the colours they mean, offers its swatches and
// refuses "#ff".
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

    // An add for project 23 through the form, then an edit that moves it to project 20: the
    // page shows each, and the sales form's lists of the project read them at once (the
    // coordinator who leads the marketer comes first there, marked); the form offers the new
    // marketer as a superior; a delete takes it out again.
    void tambahUbahDiPenjualan()
    {
        bukaAplikasi(sesi, QStringLiteral("11"));
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::marketing);
        QVERIFY(layar);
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

        DialogForm *f = uji::bukaTambah(shell.get(), layar);
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("krynm"), QStringLiteral("Nina E2E"));
        f->setTeks(QStringLiteral("kryktp"), QStringLiteral("3578099988887777"));
        f->setTeks(QStringLiteral("krytelp"), QStringLiteral("0819"));
        f->pilih(QStringLiteral("krygroup"), QStringLiteral("TIM CHARLIE"));
        f->pilih(QStringLiteral("idatasan"), QStringLiteral("1104"));
        f->pilih(QStringLiteral("idjabatan"), QStringLiteral("8"));
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("23"));
        f->pilih(QStringLiteral("bank_eksternal_id"), QStringLiteral("3"));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Marketing ditambahkan.")));
        QVERIFY(tungguBaris(layar, "kry_nm", QStringLiteral("Nina E2E")));
        const RekMaster baru = baris(layar, "kry_nm", QStringLiteral("Nina E2E"));
        QCOMPARE(baru.s("atasan_nm"), QStringLiteral("Sari Indah Permata"));
        QCOMPARE(baru.s("kry_jbt"), QStringLiteral("MARKETING"));
        QCOMPARE(baru.s("bank_nama"), QStringLiteral("BNI"));
        QCOMPARE(baru.s("kry_status"), QStringLiteral("1"));
        QCOMPARE(diPenjualan(QStringLiteral("23"), QStringLiteral("Nina E2E")), (DiPenjualan{true, true}));
        // A marketer is an employee: the form offers it as a superior from now on.
        QVERIFY(uji::pilihanForm(Hal::marketing, QStringLiteral("idatasan"), api).contains(QStringLiteral("Nina E2E")));

        // The edit opens on the record, keeps what the form does not show and moves it.
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "kry_id", baru.s("kry_id"));
        QVERIFY(d);
        d->tombolUbah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(QStringLiteral("proyek")), QStringLiteral("23"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("idatasan")), QStringLiteral("1104"));
        f->setTeks(QStringLiteral("krynm"), QStringLiteral("Nina Kartika E2E"));
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("23"));
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("20"));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data marketing disimpan.")));
        QVERIFY(tungguBaris(layar, "kry_nm", QStringLiteral("Nina Kartika E2E")));
        QCOMPARE(baris(layar, "kry_nm", QStringLiteral("Nina Kartika E2E")).s("kry_id"), baru.s("kry_id"));
        QCOMPARE(diPenjualan(QStringLiteral("23"), QStringLiteral("Nina Kartika E2E")), DiPenjualan{});
        QCOMPARE(diPenjualan(QStringLiteral("20"), QStringLiteral("Nina Kartika E2E")).penjual, true);

        // A delete from the detail takes it out of the sales list too.
        d = uji::ketukBaris(shell.get(), layar, "kry_id", baru.s("kry_id"));
        QVERIFY(d);
        d->tombolHapus()->klik();
        QWidget *tanya = uji::tungguKonfirmasi(shell.get(), QStringLiteral("master.tanyaHapus"));
        QVERIFY(tanya);
        QVERIFY(uji::jawabYa(tanya));
        QVERIFY(tungguBaris(layar, "kry_id", baru.s("kry_id"), false));
        QCOMPARE(diPenjualan(QStringLiteral("20"), QStringLiteral("Nina Kartika E2E")), DiPenjualan{});
    }

    // An untouched edit through the form: a position the position list no longer holds keeps
    // its name, a status other than active stays, and a project the user may not open is sent
    // back.
    void ubahTanpaPerubahan_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("jabatan");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("proyek");
        QTest::newRow("jabatan lama") << "1209"
                                      << "SALES SENIOR"
                                      << "0"
                                      << "17";
        QTest::newRow("proyek asing") << "1207"
                                      << ""
                                      << "1"
                                      << "11,14,17,20,26";
    }
    void ubahTanpaPerubahan()
    {
        QFETCH(QString, id);
        QFETCH(QString, jabatan);
        QFETCH(QString, status);
        QFETCH(QString, proyek);
        bukaAplikasi(sesi, QStringLiteral("11"));
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::marketing);
        QVERIFY(layar);
        const TabMaster &tab = layar->spek().daftarTab.first();
        auto api = std::make_shared<KaveraApi>(sesi);
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "kry_id", id);
        QVERIFY(d);
        d->tombolUbah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(QStringLiteral("proyek")), proyek);
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data marketing disimpan.")));
        const RekMaster r = tunggu(tab.muatRincian(api, baris(layar, "kry_id", id)));
        QCOMPARE(r.s("kry_jbt"), jabatan);
        QCOMPARE(r.s("kry_status"), status);
        QCOMPARE(uji::kolom(r.l("detail"), "prj_id").join(u','), proyek);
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
