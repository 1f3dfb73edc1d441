// The master-data pages end to end: the real application (home, shell, the hub, the page, its
// detail and form dialogs) with the real client against the real sandbox process, signed in as
// the administrator: unit types from the hub to a search, a sort, a detail with its picture, an
// add the unit form then offers, an edit and a delete that nothing closes while they are held;
// taxes typed with a comma; the locked account, the automatic code and the account refusals; the
// activity log; an add whose answer is lost; categories, subcategories and cash-flow items; the
// cashier's hub; and the page with the sandbox gone.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "aplikasi_uji.h"
#include "gerak_uji.h"
#include "lingkungan_sandbox.h"
#include "master_uji.h"
#include "models/unit.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "screens/master_data_hub_screen.h"
#include "services/auth_service.h"
#include "services/data_master_spek.h"
#include "services/kavera_api.h"
#include "services/log_aktivitas.h"
#include "services/peran.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;
using lotwise::uji::baris;
using lotwise::uji::cobaTutup;
using lotwise::uji::kolom;
using lotwise::uji::pilihanForm;
using lotwise::uji::teksDi;
using lotwise::uji::tunggu;
using lotwise::uji::tungguBaris;
using lotwise::uji::tungguSampai;
using lotwise::uji::tungguTersimpan;

namespace {

const QString kProyek = QStringLiteral("11");

} // namespace

class MasterLayarE2eTest : public QObject, uji::LingkunganAplikasi {
    Q_OBJECT

    UserSession sesi;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiAplikasi(), qPrintable(sandbox.galat()));
        sesi = masuk("admin");
    }

    void cleanup() { tutupAplikasi(); }

    // Unit types: count, search, sort; a detail with its picture and projects; an add the unit
    // form of its project offers; an edit and a delete, held, that nothing dismisses; after a
    // re-sort and during a reload the tapped row is the one deleted; the log holds the saves.
    void tipeUnit()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::tipeUnit);
        QVERIFY(layar);
        QCOMPARE(layar->spek().judul, QStringLiteral("Tipe Unit"));
        QVERIFY2(!layar->muatan()->galat, qPrintable(layar->muatan()->galat.value_or(QString())));
        const int semua = int(layar->tampil().size());
        QCOMPARE(semua, 12);
        QCOMPARE(layar->labelHitung()->teks(), QStringLiteral("12 tipe unit  ·  klik baris untuk rincian"));
        const QStringList asli = kolom(layar->tampil(), "tp_id");

        // Two words, in any order and case.
        QTest::keyClicks(layar->fieldCari(), QStringLiteral("72  36/"));
        QTRY_VERIFY(layar->tampil().size() < semua);
        QVERIFY(!layar->tampil().isEmpty());
        QVERIFY(layar->teksHitung().contains(QStringLiteral(" tipe unit dari 12  ·  ")));
        for (const RekMaster &r : layar->tampil())
            QVERIFY(r.s("tp_nm").contains(u"36/72") || r.s("tp_kd").contains(u"36/72"));
        layar->fieldCari()->clear();
        QTRY_COMPARE(layar->tampil().size(), semua);

        // "Proyek" sorts by the number of projects up, down, then back to Kavera's order.
        const auto jumlahProyek = [&] {
            QList<qsizetype> h;
            for (const RekMaster &r : layar->tampil())
                h.append(r.l("_proyek").size());
            return h;
        };
        layar->klikKolom(2);
        QList<qsizetype> n = jumlahProyek();
        QVERIFY(std::is_sorted(n.begin(), n.end()));
        QCOMPARE(n.first(), 0);
        layar->klikKolom(2);
        n = jumlahProyek();
        QVERIFY(std::is_sorted(n.rbegin(), n.rend()));
        QCOMPARE(layar->tampil().first().s("tp_id"), QStringLiteral("501"));
        QCOMPARE(n.first(), 3);
        layar->klikKolom(2);
        QVERIFY(!layar->urut().adaKolom());
        QCOMPARE(kolom(layar->tampil(), "tp_id"), asli);

        // The detail shows the type's picture from the sandbox and the projects using it.
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "tp_id", QStringLiteral("101"));
        QVERIFY(d);
        QVERIFY(!d->galat());
        // One picture, 52 × 52 beside the title in the header, fetched once.
        QVERIFY(tungguSampai(
            [&] {
                for (const QLabel *g : d->findChildren<QLabel *>(QStringLiteral("master.rincian.gambar")))
                    if (g->isVisible() && !g->pixmap().isNull())
                        return true;
                return false;
            },
            20000));
        {
            const QList<QLabel *> gambar = d->findChildren<QLabel *>(QStringLiteral("master.rincian.gambar"));
            QCOMPARE(gambar.size(), 1);
            QCOMPARE(gambar.first()->size(), QSize(52, 52));
            const QWidget *judul = d->findChild<QWidget *>(QStringLiteral("kerangka.judul"));
            QVERIFY(judul);
            QCOMPARE(gambar.first()->parentWidget(), judul->parentWidget());
            QVERIFY(gambar.first()->geometry().right() < judul->geometry().left());
        }
        const QString isi = teksDi(d);
        QVERIFY2(isi.contains(QStringLiteral("DIPAKAI DI PROYEK")), qPrintable(isi));
        QVERIFY2(isi.endsWith(QStringLiteral("\nGriya Asri Residence")), qPrintable(isi));
        QVERIFY(d->tombolHapus()->isEnabled());
        d->dialog()->tutup();
        QTRY_VERIFY(!shell->findChild<DialogRincian *>());

        // The unit form's types of the project, read once before the add (so cached).
        KaveraApi api(sesi);
        const QList<PilihanUnit> kategori = tunggu(api.fetchKategoriUnit(kProyek));
        QVERIFY(!kategori.isEmpty());
        const auto tipeDiFormUnit = [&] {
            QStringList h;
            for (const PilihanUnit &p : tunggu(api.fetchTipeUnit(kProyek, kategori.first().id)))
                h.append(p.label);
            return h;
        };
        QVERIFY(!tipeDiFormUnit().contains(QStringLiteral("Tipe E2E 40/80")));

        // An add in the home's project.
        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->judul(), QStringLiteral("Tambah Tipe Unit"));
        f->setTeks(QStringLiteral("tpkd"), QStringLiteral("E2E-40"));
        f->setTeks(QStringLiteral("tpnm"), QStringLiteral("Tipe E2E 40/80"));
        f->alihkan(QStringLiteral("proyek"), kProyek);
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Tipe Unit ditambahkan.")));
        QVERIFY(tungguBaris(layar, "tp_kd", QStringLiteral("E2E-40")));
        const RekMaster baru = baris(layar, "tp_kd", QStringLiteral("E2E-40"));
        const QString idBaru = baru.s("tp_id");
        QVERIFY(!idBaru.isEmpty());
        QCOMPARE(kolom(baru.l("_proyek"), "prj_id"), QStringList{kProyek});
        QVERIFY(tipeDiFormUnit().contains(QStringLiteral("Tipe E2E 40/80")));

        // "Ubah Data" opens the form on the record; a held save closes by no means.
        d = uji::ketukBaris(shell.get(), layar, "tp_id", idBaru);
        QVERIFY(d);
        d->tombolUbah()->klik();
        QTRY_VERIFY(!shell->findChild<DialogRincian *>() || shell->findChild<DialogRincian *>()->dialog()->menutup());
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->judul(), QStringLiteral("Ubah Tipe Unit · Tipe E2E 40/80"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("tpkd")), QStringLiteral("E2E-40"));
        f->setTeks(QStringLiteral("tpnm"), QStringLiteral("Tipe E2E 42/84"));
        QVERIFY(sandbox.tunda(1500));
        f->kaki()->tombolSimpan()->klik();
        QTRY_VERIFY(f->mengirim());
        cobaTutup(f, f->kaki()->tombolBatal());
        QCOMPARE(shell->findChild<DialogForm *>(), f);
        QVERIFY(!f->dialog()->menutup());
        QVERIFY(sandbox.tunda(0));
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Data tipe unit disimpan.")));
        QVERIFY(tungguBaris(layar, "tp_nm", QStringLiteral("Tipe E2E 42/84")));
        QVERIFY(tipeDiFormUnit().contains(QStringLiteral("Tipe E2E 42/84")));

        // Sorted by name, down, and reloading: the tapped row is the record opened and deleted,
        // and nothing closes the dialog while the delete is held.
        layar->klikKolom(1);
        layar->klikKolom(1);
        layar->segarkan();
        QVERIFY(layar->memuat());
        d = uji::ketukBaris(shell.get(), layar, "tp_id", idBaru);
        QVERIFY(d);
        QCOMPARE(d->rek().s("tp_id"), idBaru);
        QTRY_VERIFY(!layar->memuat());
        QVERIFY(sandbox.tunda(1500));
        d->tombolHapus()->klik();
        QWidget *tanya = uji::tungguKonfirmasi(shell.get(), QStringLiteral("master.tanyaHapus"));
        QVERIFY(tanya);
        QCOMPARE(tanya->findChild<TeksTema *>(QStringLiteral("dialog.judul"))->teks(),
                 QStringLiteral("Hapus tipe unit?"));
        QCOMPARE(tanya->findChild<Tombol *>(QStringLiteral("dialog.ya"))->label(), QStringLiteral("Iya, Hapus"));
        QVERIFY(uji::jawabYa(tanya));
        QTRY_VERIFY(d->menghapus());
        QPointer<DialogMotion> dm = d->dialog();
        cobaTutup(d, nullptr);
        QVERIFY(dm && !dm->menutup());
        QVERIFY(sandbox.tunda(0));
        QTRY_COMPARE_WITH_TIMEOUT(snack::sekarang(layar), QStringLiteral("Tipe Unit \"Tipe E2E 42/84\" dihapus."),
                                  20000);
        QVERIFY(tungguBaris(layar, "tp_id", idBaru, false));
        QCOMPARE(layar->tampil().size(), semua);

        // Each save wrote its "master" entry.
        const QDate hari = QDate::currentDate();
        QStringList master;
        QVERIFY(tungguSampai([&] {
            master.clear();
            for (const EntriLog &e : tunggu(LogAktivitas::ambil(sesi, hari, hari)))
                if (e.aksi == u"master")
                    master.append(e.detail);
            return master.size() >= 2;
        }));
        QVERIFY2(master.contains(QStringLiteral("Tambah tipe unit Tipe E2E 40/80")), qPrintable(master.join(u'|')));
        QVERIFY2(master.contains(QStringLiteral("Ubah tipe unit Tipe E2E 42/84")), qPrintable(master.join(u'|')));
    }

    // A VAT rate typed with a comma goes out with a point; one with a percent sign is refused
    // before anything is sent.
    void pajak()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::pajak);
        QVERIFY(layar);
        QCOMPARE(layar->tabKini().label, QStringLiteral("PPN"));
        QVERIFY(!layar->muatan()->galat);
        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("ppn_kode"), QStringLiteral("PPN E2E"));
        f->pilih(QStringLiteral("ppn_jenis"), QStringLiteral("PPN_KELUARAN"));
        f->setTeks(QStringLiteral("ppn_persen"), QStringLiteral("11%"));
        f->kaki()->tombolSimpan()->klik();
        QTRY_COMPARE(f->pesan(), std::optional<QString>(QStringLiteral("Persen PPN harus angka, mis. 11.")));
        QVERIFY(!f->mengirim());
        f->setTeks(QStringLiteral("ppn_persen"), QStringLiteral("2,5"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Ppn ditambahkan.")));
        QVERIFY(tungguBaris(layar, "ppn_kode", QStringLiteral("PPN E2E")));
        QCOMPARE(baris(layar, "ppn_kode", QStringLiteral("PPN E2E")).s("ppn_persen"), QStringLiteral("2.5"));

        // A new income tax is offered by the booking-fee receipt's PPh list at once.
        KaveraApi api(sesi);
        const auto pphDiKwitansi = [&] {
            QStringList h;
            for (const Pph &p : tunggu(api.fetchPph()))
                h.append(p.nama + u' ' + QString::number(p.persen));
            return h;
        };
        QVERIFY(!pphDiKwitansi().contains(QStringLiteral("PPh E2E 2.5")));
        layar->setTab(1);
        QCOMPARE(layar->tabKini().label, QStringLiteral("PPh"));
        QTRY_VERIFY_WITH_TIMEOUT(!layar->memuat(), 20000);
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("pph_kd"), QStringLiteral("PPH-E2E"));
        f->setTeks(QStringLiteral("pph_nm"), QStringLiteral("PPh E2E"));
        f->setTeks(QStringLiteral("pph_nom"), QStringLiteral("2,5"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Pph ditambahkan.")));
        QVERIFY(tungguBaris(layar, "pph_kd", QStringLiteral("PPH-E2E")));
        QVERIFY2(pphDiKwitansi().contains(QStringLiteral("PPh E2E 2.5")), qPrintable(pphDiKwitansi().join(u'|')));
    }

    // The locked account: its message, no delete, and its parent, code and name read-only. An
    // empty code under 1.1.1 takes Kavera's next one at level 4; the account refusals.
    void akun()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::akun);
        QVERIFY(layar);
        QVERIFY(!layar->muatan()->galat);

        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "coa_kd", QStringLiteral("1.1.1.1"));
        QVERIFY(d);
        QVERIFY(!d->galat());
        QVERIFY(d->kunci());
        QVERIFY(!d->kunci()->isEmpty());
        auto *kunci = d->findChild<TeksTema *>(QStringLiteral("master.rincian.kunci"));
        QVERIFY(kunci && kunci->isVisible());
        QCOMPARE(kunci->teks(), *d->kunci());
        QVERIFY(!d->tombolHapus()->isEnabled());
        QVERIFY(d->tombolUbah()->isEnabled());
        d->tombolUbah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        for (const char *k : {"coa_kd", "coa_nm"}) {
            IsianForm *isian = f->isianTeks(QString::fromLatin1(k));
            QVERIFY2(isian && isian->terkunci(), k);
        }
        QWidget *induk = f->kontrol(QStringLiteral("coa_idinduk"));
        QVERIFY(induk && !induk->isEnabled());
        f->batal();
        QTRY_VERIFY(!shell->findChild<DialogForm *>());

        // A new account under 1.1.1 (nine children) with an empty code; the sub-account form,
        // read before, offers it after.
        QVERIFY(
            !pilihanForm(Hal::subAkun, QStringLiteral("coa_id"), layar->api()).join(u'|').contains(u"Kas Kecil E2E"));
        const QString idKas = baris(layar, "coa_kd", QStringLiteral("1.1.1")).s("coa_id");
        QVERIFY(!idKas.isEmpty());
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->pilih(QStringLiteral("coa_idinduk"), idKas);
        f->setTeks(QStringLiteral("coa_nm"), QStringLiteral("Kas Kecil E2E"));
        // Cash flow 2 without cash flow 1.
        QString cf;
        for (const PilihanMaster &p : f->pilihan(QStringLiteral("cf_id_2")))
            if (!p.id.isEmpty() && p.id != u"0")
                cf = p.id;
        QVERIFY(!cf.isEmpty());
        f->pilih(QStringLiteral("cf_id"), QString());
        f->pilih(QStringLiteral("cf_id_2"), cf);
        f->kaki()->tombolSimpan()->klik();
        QTRY_COMPARE(f->pesan(),
                     std::optional<QString>(QStringLiteral("Cash flow 1 harus dipilih & tidak boleh NON.")));
        f->pilih(QStringLiteral("cf_id_2"), QString());
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Kode Akun ditambahkan.")));
        QVERIFY(tungguBaris(layar, "coa_nm", QStringLiteral("Kas Kecil E2E")));
        const RekMaster baru = baris(layar, "coa_nm", QStringLiteral("Kas Kecil E2E"));
        QCOMPARE(baru.s("coa_kd"), QStringLiteral("1.1.1.10"));
        QCOMPARE(baru.s("coa_level"), QStringLiteral("4"));
        QCOMPARE(baru.s("coa_idinduk"), idKas);
        const QStringList akunSub = pilihanForm(Hal::subAkun, QStringLiteral("coa_id"), layar->api());
        QVERIFY2(akunSub.join(u'|').contains(u"1.1.1.10"), qPrintable(akunSub.join(u'|')));
        QVERIFY(akunSub.join(u'|').contains(u"Kas Kecil E2E"));

        // A parent that another user deleted after it was chosen.
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->pilih(QStringLiteral("coa_idinduk"), baru.s("coa_id"));
        f->setTeks(QStringLiteral("coa_nm"), QStringLiteral("Anak E2E"));
        const BookingResult hapus = tunggu(layar->api()->simpanMaster(
            QStringLiteral("Kode_akun/delete"), FormBody{{QStringLiteral("coa_id"), baru.s("coa_id")}},
            QStringLiteral("Hapus akun Kas Kecil E2E")));
        QVERIFY2(hapus.ok, qPrintable(hapus.pesan));
        f->kaki()->tombolSimpan()->klik();
        QTRY_COMPARE_WITH_TIMEOUT(f->pesan(), std::optional<QString>(QStringLiteral("Induk akun tidak ditemukan.")),
                                  20000);
        QVERIFY(!f->dialog()->menutup());
        f->batal();
        QTRY_VERIFY(!shell->findChild<DialogForm *>());
    }

    // An add whose answer is lost: the form looks the record up in Kavera's list before anything
    // is sent again, finds it and closes as added; Kavera holds it once.
    void tambahTakPasti()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::tipeUnit);
        QVERIFY(layar);
        QVERIFY(sandbox.putusJawaban(QStringLiteral("Ctrl_214_type/tipe_input")));
        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("tpkd"), QStringLiteral("E2E-PUTUS"));
        f->setTeks(QStringLiteral("tpnm"), QStringLiteral("Tipe Putus 30/60"));
        f->alihkan(QStringLiteral("proyek"), kProyek);
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Tipe Unit ditambahkan.")));
        QCOMPARE(sandbox.putusMenunggu(), 0);
        QVERIFY(tungguBaris(layar, "tp_kd", QStringLiteral("E2E-PUTUS")));
        QCOMPARE(kolom(layar->tampil(), "tp_kd").count(QStringLiteral("E2E-PUTUS")), 1);
        // The lost answer wrote no log entry; nothing else was saved in its place.
        QStringList master;
        for (const EntriLog &e : tunggu(LogAktivitas::ambil(sesi, QDate::currentDate(), QDate::currentDate())))
            if (e.aksi == u"master")
                master.append(e.detail);
        QVERIFY2(!master.contains(QStringLiteral("Tambah tipe unit Tipe Putus 30/60")), qPrintable(master.join(u'|')));
    }

    // Categories and subcategories, then cash-flow items: an add on each, an edit of the
    // subcategory and of the item, each in its list after its save; the other tab, dropped by
    // the writes, is read again when shown.
    void kategoriDanCashflow()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::kategori);
        QVERIFY(layar);
        QCOMPARE(layar->tabKini().label, QStringLiteral("Kategori"));
        QVERIFY(!layar->muatan()->galat);
        layar->tombolTambah()->klik();
        DialogForm *f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("kode"), QStringLiteral("E2K"));
        f->setTeks(QStringLiteral("nama"), QStringLiteral("Ruko E2E"));
        f->pilih(QStringLiteral("status"), QStringLiteral("0"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Kategori ditambahkan.")));
        QVERIFY(tungguBaris(layar, "pjns_kd", QStringLiteral("E2K")));
        QCOMPARE(baris(layar, "pjns_kd", QStringLiteral("E2K")).s("pjns_nm"), QStringLiteral("Ruko E2E"));

        layar->setTab(1);
        QCOMPARE(layar->tabKini().label, QStringLiteral("Subkategori"));
        QTRY_VERIFY_WITH_TIMEOUT(!layar->memuat(), 20000);
        QVERIFY(!layar->muatan()->galat);
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("subkategori_nama"), QStringLiteral("Komersil E2E"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Subkategori ditambahkan.")));
        QVERIFY(tungguBaris(layar, "subkategori_nama", QStringLiteral("Komersil E2E")));
        DialogRincian *d = uji::ketukBaris(shell.get(), layar, "subkategori_nama", QStringLiteral("Komersil E2E"));
        QVERIFY(d);
        d->tombolUbah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->judul(), QStringLiteral("Ubah Subkategori · Komersil E2E"));
        f->setTeks(QStringLiteral("subkategori_nama"), QStringLiteral("Komersil E2E Dua"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Data subkategori disimpan.")));
        QVERIFY(tungguBaris(layar, "subkategori_nama", QStringLiteral("Komersil E2E Dua")));
        QVERIFY(!kolom(layar->tampil(), "subkategori_nama").contains(QStringLiteral("Komersil E2E")));
        layar->setTab(0);
        QVERIFY(layar->memuat());
        QVERIFY(tungguBaris(layar, "pjns_kd", QStringLiteral("E2K")));

        layar = uji::bukaMaster(shell.get(), Hal::cashflow);
        QVERIFY(layar);
        QCOMPARE(layar->spek().judul, QStringLiteral("Item Cashflow"));
        QVERIFY(!layar->muatan()->galat);
        layar->tombolTambah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QVERIFY(!f->pilihan(QStringLiteral("cf_grp")).isEmpty());
        QVERIFY(!f->pilihan(QStringLiteral("cf_stat")).isEmpty());
        f->setTeks(QStringLiteral("cf_kd"), QStringLiteral("E2E9"));
        f->pilih(QStringLiteral("cf_stat"), f->pilihan(QStringLiteral("cf_stat")).first().id);
        f->setTeks(QStringLiteral("cf_grp_s1"), QStringLiteral("Penerimaan E2E"));
        f->setTeks(QStringLiteral("cf_grp_s2"), QStringLiteral("Uraian E2E"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Item Cashflow ditambahkan.")));
        QVERIFY(tungguBaris(layar, "cf_kd", QStringLiteral("E2E9")));
        d = uji::ketukBaris(shell.get(), layar, "cf_kd", QStringLiteral("E2E9"));
        QVERIFY(d);
        QVERIFY(!d->galat());
        d->tombolUbah()->klik();
        f = uji::tungguForm(shell.get());
        QVERIFY(f && f->siap());
        QCOMPARE(f->nilaiMentah(QStringLiteral("cf_grp_s1")), QStringLiteral("Penerimaan E2E"));
        f->setTeks(QStringLiteral("cf_grp_s2"), QStringLiteral("Uraian E2E Dua"));
        f->kaki()->tombolSimpan()->klik();
        QVERIFY(tungguTersimpan(layar, f, QStringLiteral("Data item cashflow disimpan.")));
        QVERIFY(tungguBaris(layar, "cf_grp_s2", QStringLiteral("Uraian E2E Dua")));
        QCOMPARE(baris(layar, "cf_grp_s2", QStringLiteral("Uraian E2E Dua")).s("cf_kd"), QStringLiteral("E2E9"));
    }

    // The cashier's hub offers no master table of these pages: only the unit availability.
    void kasir()
    {
        const UserSession kasir = masuk("kasir");
        bukaAplikasi(kasir, kProyek);
        QVERIFY(uji::tungguBeranda(shell.get()));
        QList<Hal> halaman;
        for (const MasterDataHubScreen::Grup &g :
             MasterDataHubScreen::grupTerlihat(InfoAkun::navigasi(kasir, InfoAkun::jabatanTersimpan(kasir))))
            halaman.append(g.halaman);
        QCOMPARE(halaman, QList<Hal>{Hal::unit});
    }

    // Pictures of the real pages (LOTWISE_GAMBAR): the hub, the unit types, a detail with its
    // picture, the delete question, the add form and the locked account; wide and narrow, light
    // and dark.
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        const auto simpan = [&](const QString &nama) {
            QTest::mouseMove(shell.get(), QPoint(2, shell->height() - 2));
            QVERIFY(uji::tungguJaringanSepi());
            QVERIFY(uji::tungguGerakDiam(shell.get()));
            QPixmap p(shell->size());
            p.fill(Tok::aktif().latarHalaman);
            shell->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            QVERIFY(p.save(folder + QStringLiteral("/master_e2e_%1.png").arg(nama)));
        };
        for (bool gelap : {false, true}) {
            for (const QSize ukuran : {QSize(1920, 1080), QSize(600, 1000)}) {
                uji::terapkanTema(gelap);
                const QString akhir =
                    QString::number(ukuran.width()) + (gelap ? QStringLiteral("_gelap") : QStringLiteral("_terang"));
                bukaAplikasi(sesi, kProyek, ukuran);
                DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::tipeUnit);
                QVERIFY(layar);
                simpan(u"tipe_"_qs + akhir);
                DialogRincian *d = uji::ketukBaris(shell.get(), layar, "tp_id", QStringLiteral("101"));
                QVERIFY(d);
                QVERIFY(tungguSampai(
                    [&] {
                        for (const QLabel *g : d->findChildren<QLabel *>(QStringLiteral("master.rincian.gambar")))
                            if (g->isVisible() && !g->pixmap().isNull())
                                return true;
                        return false;
                    },
                    20000));
                simpan(u"rincian_"_qs + akhir);
                d->tombolHapus()->klik();
                QPointer<QWidget> tanya = uji::tungguKonfirmasi(shell.get(), QStringLiteral("master.tanyaHapus"));
                QVERIFY(tanya);
                simpan(u"tanya_"_qs + akhir);
                tanya->findChild<Tombol *>(QStringLiteral("dialog.tidak"))->klik();
                QTRY_VERIFY(!tanya || !tanya->isVisible());
                d->dialog()->tutup();
                QTRY_VERIFY(!shell->findChild<DialogRincian *>());
                layar->tombolTambah()->klik();
                DialogForm *f = uji::tungguForm(shell.get());
                QVERIFY(f && f->siap());
                simpan(u"form_"_qs + akhir);
                f->batal();
                QTRY_VERIFY(!shell->findChild<DialogForm *>());
                tutupAplikasi();

                bukaAplikasi(sesi, kProyek, ukuran);
                QVERIFY(uji::tungguBeranda(shell.get()));
                shell->laci()->item(Hal::masterData)->klik();
                QTRY_VERIFY(shell->findChild<MasterDataHubScreen *>());
                simpan(u"hub_"_qs + akhir);
                layar = uji::bukaMaster(shell.get(), Hal::akun);
                QVERIFY(layar);
                d = uji::ketukBaris(shell.get(), layar, "coa_kd", QStringLiteral("1.1.1.1"));
                QVERIFY(d && d->kunci());
                simpan(u"kunci_"_qs + akhir);
                tutupAplikasi();
            }
        }
        uji::terapkanTema();
    }

    // With the sandbox gone a reload fails: the subtitle names the data's time, in the warning
    // colour. Last: the sandbox does not come back.
    void offline()
    {
        bukaAplikasi(sesi, kProyek);
        DataMasterScreen *layar = uji::bukaMaster(shell.get(), Hal::kategori);
        QVERIFY(layar);
        QVERIFY(!layar->muatan()->galat);
        sandbox.berhenti();
        layar->segarkan();
        QVERIFY(tungguSampai([&] { return !layar->memuat() && KaveraApi::offlineSejak.value().has_value(); }, 30000));
        const QDateTime sejak = *KaveraApi::offlineSejak.value();
        QVERIFY(layar->subjudul()->teks().endsWith(QStringLiteral("  ·  offline, data ") +
                                                   sejak.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
        QCOMPARE(layar->subjudul()->gaya().warna.warna(), Tok::aktif().peringatan);
        KaveraApi::offlineSejak = std::nullopt;
    }
};

QTEST_MAIN(MasterLayarE2eTest)
#include "master_layar_e2e_test.moc"
