// Suppliers, employees and positions end to end: the real application with the real client
// against the real sandbox process, signed in as the administrator. Suppliers open on the home's
// project; a locked supplier shows its message with both buttons off; an add gets its code from
// Kavera and an edit keeps what the form does not show. An employee is added under a superior
// and edited without offering themself as superior; a stored position the list lacks keeps its
// name; a new position is offered to the employee form.
#include <QPointer>
#include <QTest>

#include "aplikasi_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "services/auth_service.h"
#include "services/data_master_spek.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "theme.h"
#include "uji.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

using namespace lotwise;
using lotwise::uji::baris;
using lotwise::uji::kolom;
using lotwise::uji::tunggu;
using lotwise::uji::tungguBaris;
using lotwise::uji::tungguSampai;
using lotwise::uji::tungguTersimpan;

namespace {

const QString kTsn = QStringLiteral("14");

QStringList ids(const QList<PilihanMaster> &pilihan)
{
    QStringList h;
    for (const PilihanMaster &p : pilihan)
        h.append(p.id);
    return h;
}

QStringList label(const QList<PilihanMaster> &pilihan)
{
    QStringList h;
    for (const PilihanMaster &p : pilihan)
        h.append(p.label);
    return h;
}

} // namespace

class MasterSupplierE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("admin");
    }

    void cleanup() { tutupAplikasi(); }

    void supplier()
    {
        bukaAplikasi(sesi, kTsn);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::supplier);
        QVERIFY(layar);
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));
        // The home's project: Taman Sentosa's four suppliers.
        QCOMPARE(layar->proyek(), std::optional<QString>(kTsn));
        QCOMPARE(kolom(layar->tampil(), "sup_kd"),
                 QStringList({u"SUP/TSN/0001"_qs, u"SUP/TSN/0002"_qs, u"SUP/TSN/0003"_qs, u"SUP/TSN/0004"_qs}));

        // The locked one: its message shows, and neither "Hapus" nor "Ubah Data" works.
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "sup_kd", u"SUP/TSN/0002"_qs);
        QVERIFY(d && !d->galat());
        QCOMPARE(d->kunci(), std::optional<QString>(u"Supplier sudah dipakai di SPK."_qs));
        auto *kunci = d->findChild<TeksTema *>(QStringLiteral("master.rincian.kunci"));
        QVERIFY(kunci && kunci->isVisible());
        QCOMPARE(kunci->teks(), QStringLiteral("Supplier sudah dipakai di SPK."));
        QVERIFY(!d->tombolHapus()->isEnabled());
        QVERIFY(!d->tombolUbah()->isEnabled());
        d->dialog()->tutup();
        QTRY_VERIFY(!shell->findChild<DialogRincian *>() || shell->findChild<DialogRincian *>()->dialog()->menutup());

        // An add in the home's project: no code field, Kavera's next code.
        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(u"prj_id"_qs), kTsn);
        QVERIFY(!f->nilaiForm().nilai.contains(u"sup_kd"_qs));
        f->setTeks(u"sup_nm"_qs, u"CV Uji Rekanan"_qs);
        f->setTeks(u"sup_telp"_qs, u"022-555"_qs);
        QVERIFY(uji::simpanForm(layar, f, u"Supplier ditambahkan."_qs));
        QVERIFY(tungguBaris(layar, "sup_nm", u"CV Uji Rekanan"_qs));
        QCOMPARE(baris(layar, "sup_nm", u"CV Uji Rekanan"_qs).s("sup_kd"), QStringLiteral("SUP/TSN/0005"));

        // An edit keeps the web address and the special mark the form does not show.
        f = uji::bukaUbah(shell.get(), layar, "sup_kd", u"SUP/TSN/0001"_qs);
        QVERIFY(f);
        QVERIFY(!f->nilaiForm().nilai.contains(u"prj_id"_qs));
        f->setTeks(u"sup_telp"_qs, u"022-7561299"_qs);
        QVERIFY(uji::simpanForm(layar, f, u"Data supplier disimpan."_qs));
        QVERIFY(tungguBaris(layar, "sup_telp", u"022-7561299"_qs));
        const RekMaster simpan = tunggu(layar->api()->rincianMaster(
            u"Supplier/getById"_qs, FormBody{{u"sup_id"_qs, u"1"_qs}}, u"supplier"_qs, u"sup_id"_qs, u"1"_qs, {}));
        QCOMPARE(simpan.s("sup_web"), QStringLiteral("www.bajaperkasa.co.id"));
        QCOMPARE(simpan.s("sup_istimewa"), QStringLiteral("1"));
        QCOMPARE(simpan.s("sup_kd"), QStringLiteral("SUP/TSN/0001"));
    }

    // An employee added under a superior and edited: the superior list leaves them out.
    void karyawan()
    {
        bukaAplikasi(sesi, kTsn);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::karyawan);
        QVERIFY(layar);
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));

        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        // Required position and organisation open on their first options; superior and bank empty.
        QVERIFY(!f->nilaiMentah(u"jabatan_id"_qs).isEmpty());
        QVERIFY(!f->nilaiMentah(u"organisasi_id"_qs).isEmpty());
        QCOMPARE(f->nilaiMentah(u"atasan_id"_qs), QString());
        QVERIFY(ids(f->pilihan(u"atasan_id"_qs)).contains(u"1005"_qs));
        f->setTeks(u"nik"_qs, u" KRS-2101 "_qs);
        f->setTeks(u"nama"_qs, u"Galih Uji"_qs);
        f->pilih(u"jabatan_id"_qs, u"11"_qs);
        f->pilih(u"atasan_id"_qs, u"1005"_qs);
        f->pilih(u"organisasi_id"_qs, u"6"_qs);
        f->setTanggal(u"tgl_join"_qs, u"2025-02-01"_qs);
        QVERIFY(uji::simpanForm(layar, f, u"Karyawan ditambahkan."_qs));
        QVERIFY(tungguBaris(layar, "kry_kd", u"KRS-2101"_qs));
        RekMaster baru = baris(layar, "kry_kd", u"KRS-2101"_qs);
        QCOMPARE(baru.s("atasan_nm"), QStringLiteral("Bambang Hartono"));
        QCOMPARE(baru.s("jab_nm"), QStringLiteral("PENGAWAS LAPANGAN"));
        const QString id = baru.s("kry_id");

        // The next form offers the new employee as a superior.
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QVERIFY(ids(f->pilihan(u"atasan_id"_qs)).contains(id));
        const QPointer<DialogForm> ditutup(f);
        f->batal();
        QTRY_VERIFY(!ditutup);

        f = uji::bukaUbah(shell.get(), layar, "kry_id", id);
        QVERIFY(f);
        QCOMPARE(f->nilaiMentah(u"atasan_id"_qs), QStringLiteral("1005"));
        QVERIFY(!ids(f->pilihan(u"atasan_id"_qs)).contains(id));
        QVERIFY(ids(f->pilihan(u"atasan_id"_qs)).contains(u"1006"_qs));
        f->pilih(u"atasan_id"_qs, u"1006"_qs);
        QVERIFY(uji::simpanForm(layar, f, u"Data karyawan disimpan."_qs));
        QVERIFY(tungguSampai(
            [&] { return !layar->memuat() && baris(layar, "kry_id", id).s("atasan_nm") == u"Hendra Wijaya"; }));

        // Tono's position is not in the list: the form offers it under its id, and the save
        // keeps his position's name.
        f = uji::bukaUbah(shell.get(), layar, "kry_id", u"1303"_qs);
        QVERIFY(f);
        QCOMPARE(f->nilaiMentah(u"jabatan_id"_qs), QStringLiteral("15"));
        f->setTeks(u"telp"_qs, u"081377120456"_qs);
        QVERIFY(uji::simpanForm(layar, f, u"Data karyawan disimpan."_qs));
        QVERIFY(tungguBaris(layar, "kry_telp", u"081377120456"_qs));
        const RekMaster tono = baris(layar, "kry_id", u"1303"_qs);
        QCOMPARE(tono.s("jab_id"), QStringLiteral("15"));
        QCOMPARE(tono.s("jab_nm"), QStringLiteral("ESTIMATOR"));
    }

    // A position added on its page is offered by the employee form.
    void jabatanDiFormKaryawan()
    {
        bukaAplikasi(sesi, kTsn);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::jabatan);
        QVERIFY(layar);
        QVERIFY(!layar->muatan()->galat);
        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(u"jab_kd"_qs, u"JAB28"_qs);
        f->setTeks(u"jab_nm"_qs, u"SURVEYOR"_qs);
        f->setCentang(u"jab_status_fee"_qs, true);
        QVERIFY(uji::simpanForm(layar, f, u"Jabatan ditambahkan."_qs));
        QVERIFY(tungguBaris(layar, "jab_kd", u"JAB28"_qs));
        QCOMPARE(baris(layar, "jab_kd", u"JAB28"_qs).s("jab_status_fee"), QStringLiteral("1"));

        uji::bukaMaster(shell.get(), Hal::karyawan);
        QTRY_VERIFY(shell->halamanSekarang() == std::optional<Hal>(Hal::karyawan));
        // The page of employees, whatever the shell keeps of the positions' page.
        layar = nullptr;
        QVERIFY(tungguSampai([&] {
            for (DataMasterScreen *l : shell->findChildren<DataMasterScreen *>())
                if (&l->spek() == spekMaster(Hal::karyawan))
                    layar = l;
            return layar && !layar->memuat();
        }));
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QVERIFY(label(f->pilihan(u"jabatan_id"_qs)).contains(u"SURVEYOR"_qs));
    }
};

QTEST_MAIN(MasterSupplierE2eTest)
#include "master_supplier_e2e_test.moc"
