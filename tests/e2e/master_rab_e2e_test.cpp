// The budget items end to end as the administrator: the real application with the real client
// against the real sandbox process. An item's edit; its projects changed one post at a time in
// order; a save without a change that sends nothing; a refused second post that keeps the first
// and a repeat that sends only the rest.
#include <QTest>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "models/data_master.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "services/auth_service.h"
#include "services/data_master_spek.h"
#include "services/data_master_spek_rab.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "uji.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;
using lotwise::uji::kolom;
using lotwise::uji::tunggu;
using lotwise::uji::tungguSampai;

namespace {

const QString kProyek = QStringLiteral("11");
const QString kUpdate = QStringLiteral("Item_rab/update_rab_proyek");

} // namespace

class MasterRabE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

    // The membership posts sent since the first `sejak`, as "prj_id=v".
    QStringList postSejak(qsizetype sejak)
    {
        QStringList h;
        for (const auto &k : sandbox.kiriman(kUpdate).mid(sejak))
            h.append(uji::ringkasKiriman(k));
        return h;
    }

    // The projects Kavera holds for the item now.
    QStringList dipakaiDiKavera(const QString &rabId)
    {
        KaveraApi api(sesi);
        for (const RekMaster &r :
             tunggu(api.daftarMaster(QStringLiteral("Item_rab/get_all_item_proyek"), FormBody(), u"list_data"_qs)))
            if (r.s("rab_id") == rabId)
                return proyekDipakaiRab(r);
        return {QStringLiteral("<tidak ada>")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    void cleanup() { tutupAplikasi(); }

    // An item's edit: the stored cash-flow mark and kind go back, and its message.
    void ubahItem()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::rab);
        QVERIFY(layar);
        QCOMPARE(layar->spek().judul, QStringLiteral("Item RAB"));
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));
        QCOMPARE(layar->tampil().size(), 9);

        // "Kode" sorts by the order number: 9 before 12, the ones without a number apart.
        layar->klikKolom(0);
        const QStringList urut = kolom(layar->tampil(), "no_urut");
        QVERIFY2(urut.indexOf(u"9"_qs) < urut.indexOf(u"12"_qs), qPrintable(urut.join(u',')));

        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "rab_kode", QStringLiteral("H01"));
        QVERIFY(d && !d->galat());
        QVERIFY2(uji::teksDi(d).contains(u"Masuk cashflow"), qPrintable(uji::teksDi(d)));
        d->tombolUbah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(QStringLiteral("rab_group1")), QStringLiteral("BIAYA TIDAK LANGSUNG"));
        f->setTeks(QStringLiteral("rab_nama"), QStringLiteral("Pemasaran & Promosi Digital"));
        const qsizetype sebelum = sandbox.kiriman(QStringLiteral("Item_rab/create_item")).size();
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data item RAB disimpan.")));
        QVERIFY(uji::tungguBaris(layar, "rab_nama", QStringLiteral("Pemasaran & Promosi Digital")));
        const auto kirim = sandbox.kiriman(QStringLiteral("Item_rab/create_item")).mid(sebelum);
        QCOMPARE(kirim.size(), 1);
        QCOMPARE(uji::ringkasKiriman(kirim.first()),
                 QStringLiteral(R"(item_data=[{"rab_id":"8","rab_kode":"H01","rab_nama":"Pemasaran & Promosi Digital",)"
                                R"("rab_group1":"BIAYA TIDAK LANGSUNG","rab_group2":"F. PEMASARAN","no_urut":"20",)"
                                R"("rab_cashflow":"0","jnshpp_id":"0"}])"));
    }

    // "Per Proyek": two projects added and one released go as three posts, adds first in the
    // form's order; the same form saved unchanged sends nothing.
    void perProyek()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::rab);
        QVERIFY(layar);
        layar->setTab(1);
        QCOMPARE(layar->tabKini().label, QStringLiteral("Per Proyek"));
        QTRY_VERIFY_WITH_TIMEOUT(!layar->memuat(), 20000);
        QVERIFY(!layar->tombolTambah()->isVisible());

        const qsizetype awal = sandbox.kiriman(kUpdate).size();
        DialogForm *f = uji::bukaUbah(shell.get(), layar, "rab_kode", QStringLiteral("F07"));
        QVERIFY(f);
        for (const char *id : {"20", "23", "11"})
            f->alihkan(QStringLiteral("proyek"), QString::fromLatin1(id));
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data item RAB disimpan.")));
        QCOMPARE(postSejak(awal), (QStringList{"rab_id=4|prj_id=23|rab_value=1", "rab_id=4|prj_id=20|rab_value=1",
                                               "rab_id=4|prj_id=11|rab_value=0"}));
        QCOMPARE(dipakaiDiKavera(QStringLiteral("4")), (QStringList{"14", "17", "20", "23"}));
        QVERIFY(tungguSampai(
            [&] { return !layar->memuat() && uji::baris(layar, "rab_kode", u"F07"_qs).l("items").size() == 5; }));
        QTRY_VERIFY(!shell->findChild<DialogForm *>());

        // Opened again on the reloaded row and saved as it is: nothing goes out.
        QVERIFY(tungguSampai([&] {
            return !layar->memuat() && proyekDipakaiRab(uji::baris(layar, "rab_kode", u"F07"_qs)).size() == 4;
        }));
        f = uji::bukaUbah(shell.get(), layar, "rab_kode", QStringLiteral("F07"));
        QVERIFY(f);
        const qsizetype sesudah = sandbox.kiriman(kUpdate).size();
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data item RAB disimpan.")));
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(postSejak(sesudah), QStringList());
    }

    // The second post refused: its message and what was stored show in the form, the first use
    // stays in Kavera, and saving again sends only the refused one; a form closed after such a
    // stop leaves the page reading its rows again.
    void keduaDitolak()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::rab);
        QVERIFY(layar);
        layar->setTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(!layar->memuat(), 20000);

        DialogForm *f = uji::bukaUbah(shell.get(), layar, "rab_kode", QStringLiteral("F05"));
        QVERIFY(f);
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("11"));
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("17"));
        QVERIFY(sandbox.tolakJalur(kUpdate, 2, QStringLiteral("Proyek sedang diaudit.")));
        const qsizetype awal = sandbox.kiriman(kUpdate).size();
        f->kaki()->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(f->pesan().has_value() && !f->mengirim(), 20000);
        const QString pesan = f->pesan().value_or(QString());
        QVERIFY2(pesan.contains(u"Proyek sedang diaudit."), qPrintable(pesan));
        QVERIFY2(pesan.contains(u"Sudah tersimpan: dipakai di Bukit Permata."), qPrintable(pesan));
        QCOMPARE(shell->findChild<DialogForm *>(), f);
        QVERIFY(!f->dialog()->menutup());
        QCOMPARE(postSejak(awal), (QStringList{"rab_id=5|prj_id=17|rab_value=1", "rab_id=5|prj_id=11|rab_value=1"}));
        QCOMPARE(dipakaiDiKavera(QStringLiteral("5")), (QStringList{"14", "17"}));

        // The form still holds the older row; the repeat reads the item again first.
        QVERIFY(uji::simpanForm(layar, f, QStringLiteral("Data item RAB disimpan.")));
        QCOMPARE(postSejak(awal + 2), QStringList{"rab_id=5|prj_id=11|rab_value=1"});
        QCOMPARE(dipakaiDiKavera(QStringLiteral("5")), (QStringList{"11", "14", "17"}));
        QVERIFY(tungguSampai([&] {
            return !layar->memuat() && proyekDipakaiRab(uji::baris(layar, "rab_kode", u"F05"_qs)).size() == 3;
        }));

        // Closed after a stop part-way, the page reads its rows again: the stored use shows.
        f = uji::bukaUbah(shell.get(), layar, "rab_kode", QStringLiteral("F09"));
        QVERIFY(f);
        QVERIFY(proyekDipakaiRab(uji::baris(layar, "rab_kode", u"F09"_qs)).isEmpty());
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("11"));
        f->alihkan(QStringLiteral("proyek"), QStringLiteral("14"));
        QVERIFY(sandbox.tolakJalur(kUpdate, 2, QStringLiteral("Proyek sedang diaudit.")));
        f->kaki()->tombolSimpan()->klik();
        QTRY_VERIFY_WITH_TIMEOUT(f->pesan().has_value() && !f->mengirim(), 20000);
        f->batal();
        QTRY_VERIFY(!shell->findChild<DialogForm *>());
        QVERIFY(tungguSampai([&] {
            return !layar->memuat() &&
                   proyekDipakaiRab(uji::baris(layar, "rab_kode", u"F09"_qs)) == QStringList{QStringLiteral("11")};
        }));
    }
};

QTEST_MAIN(MasterRabE2eTest)
#include "master_rab_e2e_test.moc"
