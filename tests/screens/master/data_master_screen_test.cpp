/*
 * Tests a master data page with its detail dialog and its form, using fake tables in memory.
 * buka() builds a page from the description that spekUji() makes; the page calls the coroutines in
 * it, and these read from and write to one shared Meja. A test sets up the rows, answers and
 * failures there, acts on the page, and then compares the widgets with what Meja counted. A Pintu
 * can hold a load, a save or a delete halfway, so that the state in between can be checked. init()
 * makes a new Meja and cleanup() destroys the window, so a test starts from the same 40 rows.
 */
#include <memory>

#include <QCalendarWidget>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <QCoroSignal>

#include "aplikasi_uji.h"
#include "app/daftar_halaman.h"
#include "gerak_uji.h"
#include "masukan_uji.h"
#include "screens/halaman/halaman_daftar.h"
#include "screens/master/data_master_screen.h"
#include "screens/master/dialog_form.h"
#include "screens/master/dialog_rincian.h"
#include "screens/master_data_hub_screen.h"
#include "services/kavera_api.h"
#include "services/pengaturan_peran.h"
#include "sesi_contoh.h"
#include "shell/halaman.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/baris_label.h"
#include "widgets/form_parts.h"
#include "widgets/isian_form.h"
#include "widgets/kaki_simpan.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tabel_urut.h"

using namespace lotwise;

namespace {

// A gate a fake loader or save waits at until the test opens it.
class Pintu : public QObject {
    Q_OBJECT

public:
    // Remembers that the gate was opened, since a signal does not reach somebody who starts
    // waiting later.
    bool terbuka = false;
    void buka()
    {
        // Set before the signal goes out, so code that wakes up on the signal and comes to the
        // gate again walks through.
        terbuka = true;
        emit dibuka();
    }

Q_SIGNALS:
    void dibuka();
};

// Takes the pointer by value, so the waiting coroutine keeps the gate alive even if Meja gets
// another one meanwhile. A null gate lets the caller pass at once.
QCoro::Task<void> lewat(std::shared_ptr<Pintu> p)
{
    // The flag is looked at first; waiting for the signal of a gate that is already open would not
    // end.
    if (p && !p->terbuka)
        co_await qCoro(p.get(), &Pintu::dibuka);
}

// Builds a row with the four values that the list uses. It has no "prj_id" and no "akun", so a
// form opened on such a row lacks its required choices.
RekMaster rek(const QString &id, const QString &kode, const QString &nama, const QString &proyek)
{
    return RekMaster::dari(boost::json::object{{"id", id.toStdString()},
                                               {"kode", kode.toStdString()},
                                               {"nama", nama.toStdString()},
                                               {"proyek", proyek.toStdString()}});
}

// What the fake tables hold and what was asked of them.
struct Meja {
    // Read when a load gets past its gate, so a test can change the rows at any time before that.
    QList<RekMaster> baris;
    std::optional<QString> tolak; // the next loads fail with this
    // Null by default, which means that nothing is held. A test puts a gate here before it starts
    // the action.
    std::shared_ptr<Pintu> pintuMuat;
    std::shared_ptr<Pintu> pintuHapus;
    // Counts the reads of both tabs. The first tab's share is muat minus muatLain.
    int muat = 0;
    // The ids in the order they were deleted, noted after the gate: the list stays as it was while
    // a delete is held.
    QStringList dihapus;
    // Answers are taken from the front one by one. Once the list is empty, deletes succeed.
    QList<BookingResult> hasilHapus; // in order; then ok
    int muatLain = 0;                // reads of the second tab
    // What the form sent, noted before the gate: a held save is already in here.
    QList<NilaiForm> disimpan;
    QList<BookingResult> hasilSimpan; // in order; then ok
    std::shared_ptr<Pintu> pintuSimpan;
    // Options of the form.
    QList<PilihanMaster> proyek{{QStringLiteral("11"), QStringLiteral("Griya")},
                                {QStringLiteral("14"), QStringLiteral("Taman")}};
    QList<PilihanMaster> akun{{QStringLiteral("1"), QStringLiteral("1 · Kas")},
                              {QStringLiteral("2"), QStringLiteral("2 · Bank")}};
    // Gates by project id. A project without an entry gives a null pointer, so its towns are read
    // without waiting.
    QHash<QString, std::shared_ptr<Pintu>> pintuKota;
    QSet<QString> gagalKota; // the towns of these projects cannot be read
    QStringList muatKota;    // the parents the towns were read for
    // Makes the project options fail, which hits both fields that use that loader.
    bool gagalPilihan = false;
    // Counts how often the extra fields were asked for, so that a retry which reads them again is
    // noticed.
    int muatIsian = 0;
};

QString s(const RekMaster &r, const char *k)
{
    return r.s(k);
}

// One page with two tabs; the first has a form with every kind of field.
SpekMaster spekUji(const std::shared_ptr<Meja> &m)
{
    TabMaster t;
    t.label = QStringLiteral("Tipe");
    t.sebutan = QStringLiteral("tipe unit");
    t.muatDaftar = [m](KlienMaster, std::optional<QString>) -> QCoro::Task<QList<RekMaster>> {
        // Counted before the gate, so a load that is still held has already been counted.
        ++m->muat;
        QCoro::Task<void> g = lewat(m->pintuMuat);
        co_await std::move(g);
        if (m->tolak)
            throw ApiException(*m->tolak);
        // A copy in a local, because co_return may move from it and must not empty the shared
        // rows.
        QList<RekMaster> h = m->baris;
        co_return h;
    };
    t.kolom = {
        KolomMaster{QStringLiteral("Kode"), 2, false, [](const RekMaster &r) { return s(r, "kode"); }, {}, {}},
        KolomMaster{QStringLiteral("Nama"), 4, false, [](const RekMaster &r) { return s(r, "nama"); }, {}, {}},
        KolomMaster{QStringLiteral("Proyek"), 3, false, [](const RekMaster &r) { return s(r, "proyek"); }, {}, {}}};
    t.judulBaris = [](const RekMaster &r) { return s(r, "nama"); };
    t.subjudulBaris = [](const RekMaster &r) { return s(r, "kode"); };
    t.rincian = {{QStringLiteral("Kode"), [](const RekMaster &r) { return s(r, "kode"); }}};
    // Takes the record by value, since the coroutine still needs it after waiting at the gate.
    t.hapus = [m](KlienMaster, RekMaster r) -> QCoro::Task<BookingResult> {
        QCoro::Task<void> g = lewat(m->pintuHapus);
        co_await std::move(g);
        m->dihapus.append(r.s("id"));
        if (!m->hasilHapus.isEmpty())
            co_return m->hasilHapus.takeFirst();
        co_return BookingResult{true, QStringLiteral("ok")};
    };
    // A row is locked when its "kunci" is "1". The tags in the message are there on purpose: the
    // dialog has to show them as plain text.
    t.terkunci = [](const RekMaster &r) -> std::optional<QString> {
        if (r.s("kunci") == u"1")
            return QStringLiteral("Akun <b>terkunci</b>.");
        return std::nullopt;
    };
    t.petunjukCari = QStringLiteral("Kode, nama, proyek");

    // Makes a field with what the kinds have in common. Its first value is read from the record
    // under the field's own key.
    auto teks = [](QString kunci, QString label, JenisIsian jenis, bool wajib = false) {
        IsianMaster f;
        f.kunci = std::move(kunci);
        f.label = std::move(label);
        f.jenis = jenis;
        f.wajib = wajib;
        // Taken from f.kunci and not from the parameter, which has been moved from by now.
        const QByteArray k = f.kunci.toUtf8();
        f.nilaiAwal = [k](const RekMaster &r) { return r.kirim(QString::fromUtf8(k)); };
        return f;
    };
    IsianMaster kode = teks(QStringLiteral("kode"), QStringLiteral("Kode"), JenisIsian::teks, true);
    IsianMaster nama = teks(QStringLiteral("nama"), QStringLiteral("Nama"), JenisIsian::teks, true);
    IsianMaster luas = teks(QStringLiteral("luas"), QStringLiteral("Luas"), JenisIsian::angka);
    IsianMaster ket = teks(QStringLiteral("ket"), QStringLiteral("Keterangan"), JenisIsian::area);
    ket.lebarPenuh = true;
    // The parent of the town field. Being a required choice, it takes the first option when a new
    // record is added.
    IsianMaster proyek = teks(QStringLiteral("prj_id"), QStringLiteral("Proyek"), JenisIsian::pilihan, true);
    proyek.bagian = QStringLiteral("Lokasi");
    proyek.muatPilihan = [m](KlienMaster) -> QCoro::Task<QList<PilihanMaster>> {
        if (m->gagalPilihan)
            throw ApiException(QStringLiteral("Server sibuk"));
        // A copy: QCoro's co_return moves from a non-const lvalue.
        QList<PilihanMaster> h = m->proyek;
        co_return h;
    };
    IsianMaster kota = teks(QStringLiteral("kota"), QStringLiteral("Kota"), JenisIsian::pilihan);
    kota.induk = QStringLiteral("prj_id");
    // The answer is made from the parent's id, for example "k14" and "Kota 14" for project 14,
    // which shows whose towns a field holds. The parent is noted before the gate and the failure
    // is raised after it.
    kota.muatPilihanInduk = [m](KlienMaster, QString induk) -> QCoro::Task<QList<PilihanMaster>> {
        m->muatKota.append(induk);
        QCoro::Task<void> g = lewat(m->pintuKota.value(induk));
        co_await std::move(g);
        if (m->gagalKota.contains(induk))
            throw ApiException(QStringLiteral("Wilayah tidak terbaca"));
        co_return QList<PilihanMaster>{{QStringLiteral("k") + induk, QStringLiteral("Kota ") + induk}};
    };
    IsianMaster akun = teks(QStringLiteral("akun"), QStringLiteral("Akun"), JenisIsian::pilihan, true);
    akun.muatPilihan = [m](KlienMaster) -> QCoro::Task<QList<PilihanMaster>> {
        QList<PilihanMaster> h = m->akun;
        co_return h;
    };
    IsianMaster pakai = teks(QStringLiteral("pakai"), QStringLiteral("Dipakai di proyek"), JenisIsian::banyak);
    // Shares the loader of the project field, so gagalPilihan makes this one fail as well.
    pakai.muatPilihan = proyek.muatPilihan;
    IsianMaster aktif = teks(QStringLiteral("aktif"), QStringLiteral("Aktif"), JenisIsian::centang);
    IsianMaster tgl = teks(QStringLiteral("tgl"), QStringLiteral("Tanggal"), JenisIsian::tanggal);
    IsianMaster sandi = teks(QStringLiteral("sandi"), QStringLiteral("Sandi"), JenisIsian::sandi);
    // The field appears when a record is added and is left out when one is edited.
    sandi.hanyaTambah = true;
    IsianMaster warna = teks(QStringLiteral("warna"), QStringLiteral("Warna"), JenisIsian::warna);
    // The order counts: the field from muatIsian is expected after these, at the very end.
    t.form.isian = {kode, nama, luas, ket, proyek, kota, akun, pakai, aktif, tgl, sandi, warna};
    // Supplies one more field, "bobot", while the form loads. It has no nilaiAwal, so no record
    // fills it.
    t.form.muatIsian = [m](KlienMaster, std::optional<RekMaster>) -> QCoro::Task<QList<IsianMaster>> {
        ++m->muatIsian;
        IsianMaster f;
        f.kunci = QStringLiteral("bobot");
        f.label = QStringLiteral("Bobot");
        f.jenis = JenisIsian::angka;
        co_return QList<IsianMaster>{f};
    };
    t.form.simpan = [m](KlienMaster, std::optional<RekMaster>, NilaiForm n,
                        std::optional<QString>) -> QCoro::Task<BookingResult> {
        // Noted before the gate, so one entry means that the save was sent, even if its answer is
        // still held.
        m->disimpan.append(n);
        QCoro::Task<void> g = lewat(m->pintuSimpan);
        co_await std::move(g);
        // Looked at after the gate, so a test can still choose the answer while the save is
        // waiting.
        if (!m->hasilSimpan.isEmpty())
            co_return m->hasilSimpan.takeFirst();
        co_return BookingResult{true, QStringLiteral("ok")};
    };

    // A copy that keeps the form, the delete and the shared Meja of the first tab. Its label, its
    // noun and its loader are replaced.
    TabMaster t2 = t;
    t2.label = QStringLiteral("Lain");
    t2.sebutan = QStringLiteral("tipe lain");
    t2.muatDaftar = [m](KlienMaster, std::optional<QString>) -> QCoro::Task<QList<RekMaster>> {
        ++m->muat;
        ++m->muatLain;
        // Fails on every read. The co_return after it is not reached, but it makes the lambda a
        // coroutine, so the error comes out where the task is awaited and not at the call.
        throw ApiException(QStringLiteral("Tabel lain gagal"));
        co_return QList<RekMaster>();
    };
    return SpekMaster{QStringLiteral("Tipe Unit"), QStringLiteral("tipe properti & proyek pemakainya"), false, {t, t2}};
}

// 40 rows; 12 of them in "Griya Barat".
QList<RekMaster> empatPuluh()
{
    // The last digit decides: 0, 1 and 2 give "Griya Barat", that is rows 1, 2, 10 to 12, 20 to
    // 22, 30 to 32 and 40, twelve in all. Row 3 has the id "103" and the name "Tipe 3/6".
    QList<RekMaster> h;
    for (int i = 1; i <= 40; ++i)
        h.append(rek(QString::number(100 + i), QStringLiteral("T%1").arg(i),
                     QStringLiteral("Tipe %1/%2").arg(i).arg(i * 2),
                     i % 10 < 3 ? QStringLiteral("Griya Barat") : QStringLiteral("Taman Sari")));
    return h;
}

// Looks for a widget of the given type under akar and lets events run between the tries, since
// dialogs open from coroutines. Returns null when the time is up, so callers check the result.
template <typename T> T *tunggu(QWidget *akar, int ms = 5000)
{
    T *w = nullptr;
    QElapsedTimer t;
    t.start();
    while (!(w = akar->findChild<T *>()) && t.elapsed() < ms)
        QTest::qWait(5);
    return w;
}

} // namespace

// Keeps one page open at a time. The helpers below open its dialogs and wait until they can be
// used; the tests check the pointers they return, because a timeout gives null or a dialog that is
// not ready.
class DataMasterScreenTest : public QObject {
    Q_OBJECT

    std::shared_ptr<Meja> meja;
    // The page works with a plain pointer to this description, so it is kept here and does not end
    // with buka().
    std::unique_ptr<SpekMaster> spek;
    // Owns the page and, through it, what the page opens. The searches for dialogs start from
    // here.
    std::unique_ptr<QWidget> jendela;
    // A child of the window and deleted with it, so cleanup() sets it back to null.
    DataMasterScreen *layar = nullptr;
    // A change of the test page before it opens.
    std::function<void(SpekMaster &)> ubahSpek;

    // Opens a page from the current Meja. What a test wants to be different from the start, such
    // as rows, ubahSpek or a failure, has to be set before this call.
    void buka(int lebar = 1280)
    {
        spek = std::make_unique<SpekMaster>(spekUji(meja));
        if (ubahSpek)
            ubahSpek(*spek);
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, 900);
        layar = new DataMasterScreen(uji::sesiPenjualan(), Hal::tipeUnit, std::nullopt, spek.get(), jendela.get());
        layar->resize(lebar, 900);
        jendela->show();
        // Waits for the first load, unless a gate holds it: that load cannot end before the test
        // opens the gate.
        QTRY_VERIFY(!layar->memuat() || meja->pintuMuat);
    }

    // The index counts the rows as they are shown now, after sorting and searching, and not as
    // they were loaded.
    DialogRincian *bukaRincianBaris(int k)
    {
        layar->tabel()->ketuk(k);
        DialogRincian *d = tunggu<DialogRincian>(jendela.get());
        QElapsedTimer t;
        t.start();
        // The dialog exists before its record has been read, so the helper goes on waiting until
        // dimuat() is true.
        while (d && !d->dimuat() && t.elapsed() < 5000)
            QTest::qWait(5);
        return d;
    }

    DialogForm *bukaFormBaru()
    {
        // The task is dropped when the helper returns, but the coroutine runs on. It is not
        // awaited, because it belongs to a form that is still open.
        QCoro::Task<void> f = layar->form(std::nullopt);
        Q_UNUSED(f);
        DialogForm *d = tunggu<DialogForm>(jendela.get());
        QElapsedTimer t;
        t.start();
        // Also stops on an error, so that a test of a failed load gets the form back without
        // waiting out the five seconds.
        while (d && !d->siap() && !d->galat() && t.elapsed() < 5000)
            QTest::qWait(5);
        return d;
    }

    // The same wait for a record that is being edited. The record is passed straight to the form,
    // so it does not have to be among the rows.
    DialogForm *bukaFormUbah(const RekMaster &r)
    {
        QCoro::Task<void> t = layar->form(r);
        Q_UNUSED(t);
        DialogForm *d = tunggu<DialogForm>(jendela.get());
        QElapsedTimer w;
        w.start();
        while (d && !d->siap() && !d->galat() && w.elapsed() < 5000)
            QTest::qWait(5);
        return d;
    }

    QList<QWidget *> contohWarna(DialogForm *f)
    {
        QWidget *deret = f->findChild<QWidget *>(QStringLiteral("master.form.warna.contoh"));
        // Direct children only, so parts inside a swatch are not counted. A form without the
        // swatch row gives an empty list.
        return deret ? deret->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly) : QList<QWidget *>();
    }

private Q_SLOTS:
    // One millisecond for dialog animation keeps opening and closing out of the waiting times.
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        uji::terapkanTema();
        // A new Meja sets counters, gates and prepared answers back to their start; loaders from
        // an earlier test keep their old one.
        meja = std::make_shared<Meja>();
        meja->baris = empatPuluh();
        // Otherwise a change made for one test would also apply to the pages of the next.
        ubahSpek = {};
    }

    void cleanup()
    {
        // The window goes first, while the description its page points to still exists.
        jendela.reset();
        layar = nullptr;
        // Deleting one object can queue the deletion of others, so this is done a few times.
        // DeferredDelete is sent by name because processEvents() need not deliver it outside a
        // running event loop.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // This value is static and outlives the page; left set, it would make later pages say that
        // they are offline.
        KaveraApi::offlineSejak = std::nullopt;
    }

    // The count line, with and without a search narrowing the rows; blanks only show all.
    void hitung_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("lebar");
        QTest::addColumn<QString>("teks");
        // An empty search names just the total, without "dari".
        QTest::newRow("semua") << "" << 1280 << "40 tipe unit  ·  klik baris untuk rincian";
        QTest::newRow("kosong") << "   " << 1280 << "40 tipe unit  ·  klik baris untuk rincian";
        // The words match in either order and in any case: "barat GRIYA" finds the 12 rows of
        // "Griya Barat" out of 40.
        QTest::newRow("dua kata") << "barat GRIYA" << 1280 << "12 tipe unit dari 40  ·  klik baris untuk rincian";
        // In a narrow window the hint says "ketuk" (tap) where the wide one says "klik".
        QTest::newRow("sempit") << "griya" << 600 << "12 tipe unit dari 40  ·  ketuk baris untuk rincian";
    }
    void hitung()
    {
        QFETCH(QString, cari);
        QFETCH(int, lebar);
        QFETCH(QString, teks);
        buka(lebar);
        layar->setCari(cari);
        QCOMPARE(layar->teksHitung(), teks);
        QCOMPARE(layar->labelHitung()->teks(), teks);
        // One read for the opening and none for the search, which works on the rows already
        // loaded.
        QCOMPARE(meja->muat, 1);
    }

    // A column sorts up, down, then back to the loaded order; another tab starts unsorted.
    void urut()
    {
        buka();
        // Reads the first three codes from the page's own list of shown rows, which is enough to
        // tell the orders apart.
        const auto kode = [this] {
            QStringList h;
            for (const RekMaster &r : layar->tampil())
                h.append(r.s("kode"));
            return h.mid(0, 3);
        };
        QCOMPARE(kode(), (QStringList{"T1", "T2", "T3"}));
        layar->klikKolom(1); // Nama: "Tipe 1/2" < "Tipe 2/4" < ... naturally
        QCOMPARE(kode(), (QStringList{"T1", "T2", "T3"}));
        // The rows were loaded in ascending order, so this second click is the first that visibly
        // changes anything. T40 comes first because its numbers are compared as numbers.
        layar->klikKolom(1);
        QCOMPARE(kode(), (QStringList{"T40", "T39", "T38"}));
        layar->klikKolom(1);
        QVERIFY(!layar->urut().adaKolom());
        QCOMPARE(kode(), (QStringList{"T1", "T2", "T3"}));
        // Sorts once more, so that there is a sort to lose when the tab changes.
        layar->klikKolom(2);
        QVERIFY(layar->urut().adaKolom());
        layar->setTab(1);
        QTRY_VERIFY(!layar->memuat());
        layar->setTab(0);
        QVERIFY(!layar->urut().adaKolom());
        // Tab A's rows came back without a read.
        QCOMPARE(meja->muat, 2);
    }

    // A search on a sorted column keeps the sort, equal values in loaded order both ways; the
    // rows on screen stay the same widgets and show the new records (their texts and their
    // taps); a reload sorts its own rows.
    void urutCari()
    {
        buka();
        const auto kode = [this] {
            QStringList h;
            for (const RekMaster &r : layar->tampil())
                h.append(r.s("kode"));
            return h;
        };
        // Reads the text from the row widget itself, while kode() reads the page's records. The
        // two could differ if reused widgets kept old texts.
        const auto sel = [this](int k) { return layar->tabel()->baris().at(k)->findChild<TeksDua *>()->utama(); };
        layar->klikKolom(2); // Proyek: Griya Barat first
        // "Griya Barat" sorts before "Taman Sari". Among equal projects the loaded order decides,
        // so T1 and T2 are followed by T10.
        QCOMPARE(kode().mid(0, 5), (QStringList{"T1", "T2", "T10", "T11", "T12"}));
        // Turning the direction swaps the two groups but not the rows inside them: T3, T4, T5 and
        // not T39, T38, T37.
        layar->klikKolom(2); // Taman Sari first, still in loaded order
        QCOMPARE(kode().mid(0, 3), (QStringList{"T3", "T4", "T5"}));
        const QList<BarisDaftar *> awal = layar->tabel()->baris();
        layar->setCari(QStringLiteral("t1"));
        // "t1" is found in T1 and in T10 to T19, eleven rows. T13 to T19 belong to "Taman Sari"
        // and so come first in the descending sort.
        QCOMPARE(kode(), (QStringList{"T13", "T14", "T15", "T16", "T17", "T18", "T19", "T1", "T10", "T11", "T12"}));
        // Compares widget pointers: the eleven rows left must be the first eleven widgets from
        // before the search.
        QCOMPARE(layar->tabel()->baris(), awal.mid(0, 11));
        QCOMPARE(sel(0), QStringLiteral("T13"));
        QCOMPARE(sel(10), QStringLiteral("T12"));
        // This widget stood for T3 before the search. Opening T13 shows that its tap was given the
        // new record too.
        DialogRincian *d = bukaRincianBaris(0);
        QVERIFY(d);
        QCOMPARE(d->rek().s("kode"), QStringLiteral("T13"));
        d->dialog()->tutup();
        // The next search for a dialog would find this one if it were still there.
        QTRY_VERIFY(!jendela->findChild<DialogRincian *>());
        layar->setCari(QString());
        QCOMPARE(layar->tabel()->baris().mid(0, 11), awal.mid(0, 11));
        QCOMPARE(sel(0), QStringLiteral("T3"));

        // Reloaded rows in another order: the kept order goes with the old rows.
        std::reverse(meja->baris.begin(), meja->baris.end());
        // Now loaded from T40 down to T1. T40 is in "Griya Barat", so the descending sort starts
        // at T39: the sort is kept, but equal values follow the new order.
        layar->segarkan();
        QTRY_VERIFY(!layar->memuat());
        QCOMPARE(kode().mid(0, 3), (QStringList{"T39", "T38", "T37"}));
        QCOMPARE(sel(0), QStringLiteral("T39"));
    }

    // After a re-sort, and during a reload, a tapped row opens and deletes that very record.
    void identitas()
    {
        buka();
        layar->klikKolom(1);
        layar->klikKolom(1); // descending: T40 first
        // Set before the reload starts, so that the load stops at the gate while the old rows stay
        // on screen.
        meja->pintuMuat = std::make_shared<Pintu>();
        layar->segarkan();
        QVERIFY(layar->memuat());
        // The reload is held; the rows shown are still the sorted ones.
        DialogRincian *d = bukaRincianBaris(0);
        QVERIFY(d);
        // Id 140 is T40, the first row in descending order. The first loaded row would have been
        // 101.
        QCOMPARE(d->rek().s("id"), QStringLiteral("140"));
        // Set up before hapus(), which asks for confirmation, so that the question gets its yes.
        uji::PenekanDialog tanya(jendela.get(), QStringLiteral("dialog.ya"));
        QCoro::Task<void> h = d->hapus();
        Q_UNUSED(h);
        // The delete finishes while the reload is still held, so neither waits for the other.
        QTRY_COMPARE(meja->dihapus, QStringList{QStringLiteral("140")});
        // Opened at the end so that the held load can finish before cleanup() takes the window
        // away.
        meja->pintuMuat->buka();
        QTRY_VERIFY(!layar->memuat());
    }

    // While a delete is held nothing dismisses the detail dialog; its answer always acts.
    void hapusDitahan()
    {
        buka();
        // The third row, T3 with the id "103" and the name "Tipe 3/6", as the checks at the end
        // expect.
        DialogRincian *d = bukaRincianBaris(2);
        QVERIFY(d);
        // The dialog is deleted some time after it closes. The pointer then turns null, so the
        // checks accept either a closing dialog or one that is gone.
        QPointer<DialogMotion> dm = d->dialog();
        meja->pintuHapus = std::make_shared<Pintu>();
        uji::PenekanDialog tanya(jendela.get(), QStringLiteral("dialog.ya"));
        QCoro::Task<void> h = d->hapus();
        Q_UNUSED(h);
        // The question has been answered and the delete is waiting at its gate; from here on the
        // dialog must stay.
        QTRY_VERIFY(d->menghapus());
        QCOMPARE(tanya.ditekan, 1);
        QVERIFY(!dm->barrierDismissible());
        QVERIFY(!d->tombolTutup()->isEnabled());
        QVERIFY(!d->tombolUbah()->isEnabled());
        // Three ways out are tried: Escape, a click near the corner outside the panel, and the
        // close button.
        QTest::keyClick(dm.data(), Qt::Key_Escape);
        QTest::mouseClick(dm.data(), Qt::LeftButton, {}, QPoint(3, 3));
        d->tombolTutup()->klik();
        // Gives a close that was wrongly started the time to show itself before the check.
        uji::tenang();
        QVERIFY(dm && !dm->menutup());
        // Taken before the gate opens, because the answer is followed by a reload that must count
        // as one more.
        const int muat = meja->muat;
        meja->pintuHapus->buka();
        QTRY_VERIFY(!dm || dm->menutup());
        QCOMPARE(meja->dihapus, QStringList{QStringLiteral("103")});
        QTRY_COMPARE(meja->muat, muat + 1);
        QCOMPARE(snack::sekarang(layar), QStringLiteral("Tipe Unit \"Tipe 3/6\" dihapus."));
    }

    // A locked record: the message as plain text, no delete and no edit.
    void terkunci()
    {
        // Put in front, so it is row 0 in the unsorted list.
        meja->baris.prepend(RekMaster::dari(boost::json::object{{"id", "9"}, {"nama", "<i>Kas</i>"}, {"kunci", "1"}}));
        buka();
        DialogRincian *d = bukaRincianBaris(0);
        QVERIFY(d);
        // The tags must come through unchanged. Shown as rich text they would be gone from the
        // message.
        QCOMPARE(d->kunci(), QStringLiteral("Akun <b>terkunci</b>."));
        QVERIFY(!d->tombolHapus()->isEnabled());
        QVERIFY(!d->tombolUbah()->isEnabled());
    }

    // The detail's name and values are plain text that can be selected and copied; an empty
    // value reads "–" in the muted colour and offers nothing to select.
    void rincianPilihTeks()
    {
        meja->baris.prepend(RekMaster::dari(
            boost::json::object{{"id", "9"}, {"kode", "<b>K1</b> &amp;"}, {"nama", "<i>Kas</i> Besar"}}));
        // Prepended last, so the record without a code is row 0 and the one with tags is row 1.
        meja->baris.prepend(RekMaster::dari(boost::json::object{{"id", "8"}, {"nama", "Tanpa kode"}}));
        buka();
        DialogRincian *d = bukaRincianBaris(1);
        QVERIFY(d);
        TeksTema *judul = d->teksJudul();
        QCOMPARE(judul->teks(), QStringLiteral("<i>Kas</i> Besar"));
        QVERIFY(judul->bisaDipilih());
        // A label left on Qt's automatic format would turn the tags into bold or italic text.
        // Empty labels have nothing to misread.
        for (const QLabel *l : d->findChildren<QLabel *>())
            QVERIFY(l->text().isEmpty() || l->textFormat() == Qt::PlainText);
        // The mouse positions below are taken from the widgets' sizes, so the opening animation
        // has to be over.
        QVERIFY(uji::tungguGerakDiam(jendela.get()));

        // A drag across the headline selects it; Ctrl+C copies it as it reads.
        const int tengah = judul->height() / 2;
        QTest::mousePress(judul, Qt::LeftButton, {}, QPoint(0, tengah));
        // Built by hand because a drag is a move with the left button held down, which the event
        // has to say in its buttons.
        QMouseEvent geser(QEvent::MouseMove, QPointF(judul->width() - 1, tengah),
                          judul->mapToGlobal(QPointF(judul->width() - 1, tengah)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(judul, &geser);
        QTest::mouseRelease(judul, Qt::LeftButton, {}, QPoint(judul->width() - 1, tengah));
        QCOMPARE(judul->teksTerpilih(), QStringLiteral("<i>Kas</i> Besar"));
        QTest::keyClick(judul, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("<i>Kas</i> Besar"));

        // A double click takes the word under the pointer.
        const QList<BarisLabel *> baris = d->findChildren<BarisLabel *>(QStringLiteral("master.rincian.baris"));
        // The tab describes a single detail line, "Kode".
        QCOMPARE(baris.size(), 1);
        TeksTema *nilai = baris.first()->teksNilai();
        QCOMPARE(nilai->teks(), QStringLiteral("<b>K1</b> &amp;"));
        QVERIFY(nilai->bisaDipilih());
        QTest::mouseDClick(nilai, Qt::LeftButton, {}, QPoint(2, nilai->height() / 2));
        // The word runs up to the blank, so the tags belong to it and "&amp;" does not.
        QCOMPARE(nilai->teksTerpilih(), QStringLiteral("<b>K1</b>"));
        d->dialog()->tutup();
        QTRY_VERIFY(!jendela->findChild<DialogRincian *>());

        // Row 0 has no "kode" at all, which has to look the same as an empty one.
        d = bukaRincianBaris(0);
        QVERIFY(d);
        QVERIFY(uji::tungguGerakDiam(jendela.get()));
        // The last line's separator stands right under it, not at the body's bottom.
        const auto *terakhir = d->findChild<BarisLabel *>(QStringLiteral("master.rincian.baris"));
        const QList<GarisTipis *> garis = terakhir->parentWidget()->findChildren<GarisTipis *>();
        QCOMPARE(garis.size(), 1);
        // QRect's bottom() is the last row of pixels inside, so one more is the first pixel under
        // the line.
        QCOMPARE(garis.first()->geometry().top(), terakhir->geometry().bottom() + 1);
        TeksTema *kosong = d->findChild<BarisLabel *>(QStringLiteral("master.rincian.baris"))->teksNilai();
        QCOMPARE(kosong->teks(), QStringLiteral("–"));
        QCOMPARE(kosong->gaya().warna.warna(), Tok::aktif().teksRedup);
        // The dash only stands in for a missing value and is not worth copying.
        QVERIFY(!kosong->bisaDipilih());
    }

    // A tab that reads its detail: the header names the record as read, not its list row.
    void rincianDibaca()
    {
        // The first tab has no loader for details by default. This one answers with the same id
        // but another code and name, so the header shows which of the two records it uses.
        ubahSpek = [](SpekMaster &sp) {
            sp.daftarTab[0].muatRincian = [](KlienMaster, RekMaster r) -> QCoro::Task<RekMaster> {
                co_return RekMaster::dari(
                    boost::json::object{{"id", r.s("id").toStdString()}, {"kode", "K-BARU"}, {"nama", "Nama terbaru"}});
            };
        };
        buka();
        DialogRincian *d = bukaRincianBaris(0);
        QVERIFY(d && d->dimuat());
        QCOMPARE(d->judul(), QStringLiteral("Nama terbaru"));
        QCOMPARE(d->subjudul(), QStringLiteral("K-BARU"));
        // The id of the tapped row was handed to the loader and came back.
        QCOMPARE(d->rek().s("id"), QStringLiteral("101"));
    }

    // The first 12 rows enter one after the other from order 3; later rows show at once.
    void munculBaris()
    {
        buka();
        QHash<QString, Muncul *> muncul;
        // The animations are found by their keys and not by their order, which findChildren() does
        // not tie to the rows.
        for (Muncul *m : layar->tabel()->findChildren<Muncul *>())
            muncul.insert(m->kunci(), m);
        for (int i = 0; i < 14; ++i) {
            const Muncul *m = muncul.value(QStringLiteral("master.tabel.baris.") + QString::number(i));
            QVERIFY(m);
            // Row 0 has order 3 and row 11 has order 14, the last one that moves. Row 12 goes on
            // counting with 15 but appears at once.
            QCOMPARE(m->indeks(), i + 3);
            QCOMPARE(m->animasi(), i < 12);
        }
    }

    // The update time is each key's own: a failed tab names none, not the other tab's.
    void diperbaruiPerKunci()
    {
        buka();
        QVERIFY(layar->subjudul()->teks().contains(QStringLiteral("diperbarui ")));
        // The loader of this tab fails, so there has been no answer whose time could be shown.
        layar->setTab(1);
        QTRY_VERIFY(!layar->memuat());
        QVERIFY(layar->konten() && layar->konten()->findChild<PesanLaporan *>());
        // The whole text is compared, so a time left over from the first tab would be noticed.
        QCOMPARE(layar->subjudul()->teks(), QStringLiteral("Master data · tipe properti & proyek pemakainya"));
        // Offline: the oldest answer's time, in the warning colour.
        KaveraApi::offlineSejak = QDateTime(QDate(2026, 12, 30), QTime(9, 5));
        QCOMPARE(layar->subjudul()->teks(),
                 QStringLiteral("Master data · tipe properti & proyek pemakainya  ·  offline, data 30/12/2026 09:05"));
        QCOMPARE(layar->subjudul()->gaya().warna.warna(), Tok::aktif().peringatan);
    }

    // The submit button names what it does in a wide and in a narrow window alike.
    void labelKirim()
    {
        for (int lebar : {1280, 600}) {
            buka(lebar);
            DialogForm *f = bukaFormBaru();
            QVERIFY(f && f->siap());
            const auto *kirim = f->findChild<Tombol *>(QStringLiteral("master.form.simpan"));
            QVERIFY(kirim);
            QCOMPARE(kirim->label(), QStringLiteral("Tambah Tipe Unit"));
            // Closed and waited for before the next width, so that the search for a form does not
            // meet this one.
            f->batal();
            QTRY_VERIFY(!jendela->findChild<DialogForm *>());
        }
    }

    // Adding: every kind's first value, defaults of required choices, values as sent.
    void formTambah()
    {
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        QCOMPARE(f->judul(), QStringLiteral("Tambah Tipe Unit"));
        // The extra field follows the fixed ones; a required choice takes the first option.
        QCOMPARE(f->isian().last().kunci, QStringLiteral("bobot"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("prj_id")), QStringLiteral("11"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("akun")), QStringLiteral("1"));
        // Not a required field, and still filled: this is the colour of the first swatch.
        QCOMPARE(f->nilaiMentah(QStringLiteral("warna")), QStringLiteral("#3d1a1a"));
        // The dependant loads with the parent's default.
        QTRY_COMPARE(f->pilihan(QStringLiteral("kota")).size(), 1);
        QCOMPARE(f->pilihan(QStringLiteral("kota")).first().id, QStringLiteral("k11"));
        f->setTeks(QStringLiteral("kode"), QStringLiteral("  T9 "));
        f->setTeks(QStringLiteral("nama"), QStringLiteral("Tipe 9"));
        // Typed the Indonesian way, with a dot for thousands and a comma for decimals; the value
        // sent is 1250.5.
        f->setTeks(QStringLiteral("luas"), QStringLiteral("1.250,5"));
        f->setTeks(QStringLiteral("sandi"), QStringLiteral(" rahasia "));
        f->alihkan(QStringLiteral("pakai"), QStringLiteral("14"));
        // Ticked after 14, yet sent as "11,14": the order is that of the options and not that of
        // the ticks.
        f->alihkan(QStringLiteral("pakai"), QStringLiteral("11"));
        const NilaiForm n = f->nilaiForm();
        QCOMPARE(n[QStringLiteral("kode")], QStringLiteral("T9"));
        QCOMPARE(n[QStringLiteral("luas")], QStringLiteral("1250.5"));
        // The code above lost its blanks, but a password keeps them.
        QCOMPARE(n[QStringLiteral("sandi")], QStringLiteral(" rahasia "));
        QCOMPARE(n[QStringLiteral("pakai")], QStringLiteral("11,14"));
        // A box without a tick is sent as "0" and not left empty.
        QCOMPARE(n[QStringLiteral("aktif")], QStringLiteral("0"));
        QCOMPARE(n[QStringLiteral("tgl")], QString());
        QCOMPARE(n.label(QStringLiteral("prj_id")), QStringLiteral("Griya"));
        // The town is not required, so it took no default although an option is there.
        QCOMPARE(n.label(QStringLiteral("kota")), QString());
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        QTRY_COMPARE(meja->disimpan.size(), 1);
        QTRY_COMPARE(snack::sekarang(layar), QStringLiteral("Tipe Unit ditambahkan."));
        // One read for the opening and one after the record was added.
        QTRY_COMPARE(meja->muat, 2);
    }

    // Editing: the record's values, its outside choice kept, no default, the add-only field gone.
    void formUbah()
    {
        buka();
        // Picked for its odd values: project 99 and the used project 77 are not among the options,
        // the required account is empty, and the password has a stored value.
        RekMaster r = RekMaster::dari(boost::json::object{{"id", "7"},
                                                          {"kode", "T7"},
                                                          {"nama", "Tipe 7"},
                                                          {"prj_id", "99"},
                                                          {"akun", ""},
                                                          {"aktif", "1"},
                                                          {"tgl", "2020-02-03"},
                                                          {"pakai", "14,77"},
                                                          {"sandi", "lama"},
                                                          {"warna", ""}});
        QCoro::Task<void> t = layar->form(r);
        Q_UNUSED(t);
        DialogForm *f = tunggu<DialogForm>(jendela.get());
        QVERIFY(f);
        QTRY_VERIFY(f->siap());
        QCOMPARE(f->judul(), QStringLiteral("Ubah Tipe Unit · Tipe 7"));
        // The field is missing altogether, which is more than being empty: the stored password
        // cannot be overwritten by accident.
        QVERIFY(!f->nilaiForm().nilai.contains(QStringLiteral("sandi")));
        // A choice the options do not know is added at the end, with its id as its label, so that
        // saving does not change it unnoticed.
        QCOMPARE(f->pilihan(QStringLiteral("prj_id")).last(),
                 (PilihanMaster{QStringLiteral("99"), QStringLiteral("99")}));
        QCOMPARE(f->nilaiMentah(QStringLiteral("prj_id")), QStringLiteral("99"));
        // When adding, the first account would be taken. When editing, the empty value stays, so
        // the user has to choose.
        QCOMPARE(f->nilaiMentah(QStringLiteral("akun")), QString());
        const NilaiForm n = f->nilaiForm();
        QCOMPARE(n.label(QStringLiteral("prj_id")), QStringLiteral("99"));
        QCOMPARE(n[QStringLiteral("aktif")], QStringLiteral("1"));
        QCOMPARE(n[QStringLiteral("tgl")], QStringLiteral("2020-02-03"));
        // An empty stored colour does fall back to the first swatch.
        QCOMPARE(n[QStringLiteral("warna")], QStringLiteral("#3d1a1a"));
        // A required choice left empty is named; nothing is sent.
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        QTRY_COMPARE(f->pesan(), std::optional<QString>(QStringLiteral("Pilih akun.")));
        QVERIFY(meja->disimpan.isEmpty());
        f->setTanggal(QStringLiteral("tgl"), QString());
        QCOMPARE(f->nilaiForm()[QStringLiteral("tgl")], QString());
    }

    // A late answer for an earlier parent choice is dropped.
    void kaskade()
    {
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        // Holds the towns of project 14. Those of project 11 have no gate and arrive first.
        meja->pintuKota.insert(QStringLiteral("14"), std::make_shared<Pintu>());
        f->pilih(QStringLiteral("prj_id"), QStringLiteral("14"));
        f->pilih(QStringLiteral("prj_id"), QStringLiteral("11"));
        QTRY_COMPARE(f->pilihan(QStringLiteral("kota")).size(), 1);
        QCOMPARE(f->pilihan(QStringLiteral("kota")).first().id, QStringLiteral("k11"));
        // Tells when the late read has ended. Without it the last check could pass just because
        // the answer for 14 had not come yet.
        QSignalSpy selesai(f, &DialogForm::selesaiInduk);
        meja->pintuKota.value(QStringLiteral("14"))->buka();
        QTRY_VERIFY(!selesai.isEmpty());
        QCOMPARE(f->pilihan(QStringLiteral("kota")).first().id, QStringLiteral("k11"));
    }

    // A failed option load shows its panel; the retry adds the extra fields once.
    void ulangPilihan()
    {
        // Set before the form opens, since the options are read while it loads.
        meja->gagalPilihan = true;
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->galat());
        QCOMPARE(*f->galat(), QStringLiteral("Server sibuk"));
        QVERIFY(!f->kaki()->tombolSimpan()->isEnabled());
        // Counted after the failure and again after the retry. Had the retry added "bobot" a
        // second time, the number would have grown.
        const qsizetype n = f->isian().size();
        meja->gagalPilihan = false;
        QCoro::Task<void> t = f->muat();
        Q_UNUSED(t);
        QTRY_VERIFY(f->siap());
        QCOMPARE(f->isian().size(), n);
        // The extra fields were read in the first try; the retry kept them and asked only for what
        // was missing.
        QCOMPARE(meja->muatIsian, 1);
    }

    // An add whose answer was lost: the list is looked at before anything is sent again.
    void tambahTakPasti_data()
    {
        QTest::addColumn<bool>("ada");
        // Two outcomes behind the same unclear answer: the record did reach the table, or it did
        // not.
        QTest::newRow("sudah tersimpan") << true;
        QTest::newRow("belum") << false;
    }
    void tambahTakPasti()
    {
        QFETCH(bool, ada);
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("kode"), QStringLiteral("T99"));
        f->setTeks(QStringLiteral("nama"), QStringLiteral("Tipe 99"));
        // The third value marks the outcome as unknown, which is not the same as a refusal.
        meja->hasilSimpan = {BookingResult{false, QStringLiteral("Hasil tidak diketahui."), true}};
        // Added after the page has loaded, so only a new read of the list can find it.
        if (ada)
            meja->baris.append(RekMaster::dari(boost::json::object{
                {"id", "999"}, {"kode", "T99"}, {"nama", "Tipe 99"}, {"prj_id", "11"}, {"akun", "1"}}));
        const int muat = meja->muat;
        QPointer<DialogMotion> dm = f->dialog();
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        // The form reads the list by itself after the unclear answer, and the save still counts as
        // sent once.
        QTRY_VERIFY(meja->muat > muat);
        QCOMPARE(meja->disimpan.size(), 1);
        // A matching row counts as success: the form closes with the usual message and nothing is
        // sent again.
        if (ada) {
            QTRY_VERIFY(!dm || dm->menutup());
            QTRY_COMPARE(snack::sekarang(layar), QStringLiteral("Tipe Unit ditambahkan."));
            QCOMPARE(meja->disimpan.size(), 1);
            return;
        }
        QTRY_VERIFY(!f->mengirim());
        // No such row, so the form stays open and tells the user that the data is not stored yet.
        QVERIFY(f->pesan() && f->pesan()->startsWith(QStringLiteral("Data belum tersimpan di Kavera.")));
        QCOMPARE(meja->disimpan.size(), 1);
        QCoro::Task<void> k2 = f->kirim();
        Q_UNUSED(k2);
        // Submitting once more is allowed now, and this time the fake table answers ok.
        QTRY_COMPARE(meja->disimpan.size(), 2);
    }

    // A held save cannot be dismissed: not Escape, "Batal" nor "Tutup".
    void simpanDitahan()
    {
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("kode"), QStringLiteral("T1"));
        f->setTeks(QStringLiteral("nama"), QStringLiteral("N"));
        // Set before kirim(), so that the save stops there with the form in its sending state.
        meja->pintuSimpan = std::make_shared<Pintu>();
        QPointer<DialogMotion> dm = f->dialog();
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        QTRY_VERIFY(f->mengirim());
        QTest::keyClick(dm.data(), Qt::Key_Escape);
        f->kaki()->tombolBatal()->klik();
        f->tombolTutup()->klik();
        // After Escape and the two buttons, the form's own cancel is called directly and must hold
        // back as well.
        f->batal();
        uji::tenang();
        QVERIFY(dm && !dm->menutup());
        meja->pintuSimpan->buka();
        // Once the answer is there, the form closes by itself.
        QTRY_VERIFY(!dm || dm->menutup());
    }

    // A date: shown when it reads as one after 1900, sent back untouched as stored, picked in the
    // calendar (opening on the date, or 25 years back when there is none) and cleared; the clear
    // button is gone while a save runs.
    void tanggal_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QDate>("tampil");
        QTest::addColumn<QDate>("bukaPada");
        // Where the calendar opens without a date: the first of January, 25 years back.
        const QDate awal(QDate::currentDate().year() - 25, 1, 1);
        QTest::newRow("tanggal") << "2020-02-03" << QDate(2020, 2, 3) << QDate(2020, 2, 3);
        // The time is not shown, but it stays in the value sent as long as the date is not
        // touched.
        QTest::newRow("dengan jam") << "2021-07-08 10:11:12" << QDate(2021, 7, 8) << QDate(2021, 7, 8);
        QTest::newRow("kosong") << "" << QDate() << awal;
        // Zeros are not a real date, so the field looks empty, yet the stored text goes back as it
        // was.
        QTest::newRow("nol") << "0000-00-00" << QDate() << awal;
        // Shown as stored, while the calendar opens at the beginning of 1920: it does not go back
        // further than that.
        QTest::newRow("sebelum kalender") << "1910-05-06" << QDate(1910, 5, 6) << QDate(1920, 1, 1);
    }
    void tanggal()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QDate, tampil);
        QFETCH(QDate, bukaPada);
        buka();
        DialogForm *f = bukaFormUbah(RekMaster::dari(boost::json::object{{"id", "7"},
                                                                         {"kode", "T7"},
                                                                         {"nama", "Tipe 7"},
                                                                         {"prj_id", "11"},
                                                                         {"akun", "1"},
                                                                         {"tgl", tersimpan.toStdString()}}));
        QVERIFY(f && f->siap());
        // The controls on show (a rebuilt body leaves its old ones until they are deleted).
        const auto field = [f] { return f->kontrol(QStringLiteral("tgl"))->findChild<DateField *>(); };
        const auto kosongkan = [f] { return f->kontrol(QStringLiteral("tgl"))->findChild<IkonBulat *>(); };
        QVERIFY(field());
        QCOMPARE(field()->nilai(), tampil);
        // The clear button exists only when a date is shown, so the rows "kosong" and "nol" start
        // without one.
        QCOMPARE(kosongkan() != nullptr, tampil.isValid());
        QCOMPARE(f->nilaiForm()[QStringLiteral("tgl")], tersimpan);

        QCoro::Task<void> b = field()->buka();
        Q_UNUSED(b);
        QCalendarWidget *kal = nullptr;
        // The inner parentheses keep the assignment in one piece inside the macro, which repeats
        // it until the calendar is found.
        QTRY_VERIFY((kal = jendela->findChild<QCalendarWidget *>(QStringLiteral("kalender"))));
        QCOMPARE(kal->selectedDate(), bukaPada);
        // Emits the calendar's own signal for a chosen day, which saves looking for the right cell
        // to click.
        emit kal->activated(QDate(2024, 6, 1));
        QTRY_COMPARE(f->nilaiForm()[QStringLiteral("tgl")], QStringLiteral("2024-06-01"));
        QCOMPARE(field()->nilai(), QDate(2024, 6, 1));
        QVERIFY(kosongkan());

        meja->pintuSimpan = std::make_shared<Pintu>();
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        QTRY_VERIFY(f->mengirim());
        // Hidden, not removed: the date is still there, and the button returns after the answer.
        QVERIFY(kosongkan()->isHidden());
        // Chosen while the save waits, which works because the answer is read after the gate. A
        // refusal keeps the form open for the rest of the test.
        meja->hasilSimpan = {BookingResult{false, QStringLiteral("Ditolak.")}};
        meja->pintuSimpan->buka();
        QTRY_VERIFY(!f->mengirim());
        QCOMPARE(meja->disimpan.last()[QStringLiteral("tgl")], QStringLiteral("2024-06-01"));
        QVERIFY(!kosongkan()->isHidden());
        kosongkan()->klik();
        QCOMPARE(f->nilaiForm()[QStringLiteral("tgl")], QString());
        // With the date cleared there is nothing left to clear, so the button is gone as well.
        QVERIFY(!kosongkan());
        QVERIFY(!field()->nilai().isValid());
    }

    // The colour field follows the shared colour rule, required or not; the swatch equal to the
    // text is ringed, and a tapped swatch writes its colour.
    void warna_data()
    {
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("sah");
        QTest::addColumn<int>("contoh"); // the ringed swatch, -1 for none
        // Blanks around the colour do no harm: it rings swatch 6 and is sent without them.
        QTest::newRow("contoh") << " #1d4ed8 " << true << 6;
        QTest::newRow("huruf besar") << "#1D4ED8" << true << 6;
        // Accepted without the "#" and sent as typed, but it matches no swatch.
        QTest::newRow("tanpa pagar") << "0f766e" << true << -1;
        QTest::newRow("pendek") << "#ff" << false << -1;
        QTest::newRow("dikosongkan") << "" << false << -1;
    }
    void warna()
    {
        QFETCH(QString, teks);
        QFETCH(bool, sah);
        QFETCH(int, contoh);
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        QCOMPARE(contohWarna(f).size(), 8);
        // A new form starts with the first swatch ringed, since its colour is the default.
        QVERIFY(contohWarna(f).first()->property("dipilih").toBool());
        f->setTeks(QStringLiteral("kode"), QStringLiteral("T1"));
        f->setTeks(QStringLiteral("nama"), QStringLiteral("N"));
        // Selects the default colour, so that the keys that follow replace it and are not added to
        // it.
        QTest::keyClick(f->isianTeks(QStringLiteral("warna"))->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        // Typing an empty text would press no key and leave the default, so this row needs Delete.
        if (teks.isEmpty())
            QTest::keyClick(f->isianTeks(QStringLiteral("warna"))->lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(f->isianTeks(QStringLiteral("warna"))->lineEdit(), teks);
        QCOMPARE(f->nilaiMentah(QStringLiteral("warna")), teks);
        const QList<QWidget *> c = contohWarna(f);
        // For -1 the comparison is false at each index, so no swatch may be ringed.
        for (int i = 0; i < c.size(); ++i)
            QCOMPARE(c.at(i)->property("dipilih").toBool(), i == contoh);
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        if (sah) {
            QTRY_COMPARE(meja->disimpan.size(), 1);
            QCOMPARE(meja->disimpan.first()[QStringLiteral("warna")], teks.trimmed());
            return;
        }
        // Read right after kirim() without a wait: the colour is checked before anything is sent.
        QCOMPARE(f->isianTeks(QStringLiteral("warna"))->galat(), std::optional<QString>(u"Format #rrggbb"_qs));
        QVERIFY(meja->disimpan.isEmpty());
        // A tap on a swatch is the way out of the error. It writes its colour into the field, and
        // the second submission goes through.
        QTest::mouseClick(c.at(2), Qt::LeftButton);
        QCOMPARE(f->nilaiMentah(QStringLiteral("warna")), QStringLiteral("#c2410c"));
        QVERIFY(contohWarna(f).at(2)->property("dipilih").toBool());
        QCoro::Task<void> k2 = f->kirim();
        Q_UNUSED(k2);
        QTRY_COMPARE(meja->disimpan.size(), 1);
        QCOMPARE(meja->disimpan.first()[QStringLiteral("warna")], QStringLiteral("#c2410c"));
    }

    // A number field takes digits, "." and ","; its value is the number Kavera reads, and a
    // text that is none is refused before anything is sent.
    void angka_data()
    {
        QTest::addColumn<QString>("diketik");
        QTest::addColumn<QString>("tampil");
        QTest::addColumn<QString>("dikirim"); // "" : refused
        QTest::newRow("ribuan dan koma") << "1.250,5"
                                         << "1.250,5"
                                         << "1250.5";
        // The letter is dropped while typing, so "12a,5" becomes "12,5" and is sent as 12.5.
        QTest::newRow("huruf ditolak") << "12a,5"
                                       << "12,5"
                                       << "12.5";
        // A dot with one digit after it is a decimal point, whereas the dot in "1.250,5" separates
        // thousands.
        QTest::newRow("titik desimal") << "1.5"
                                       << "1.5"
                                       << "1.5";
        // These characters can be typed, but together they are no number, so the refusal comes
        // when the form is sent.
        QTest::newRow("dua koma") << "1,2,3"
                                  << "1,2,3"
                                  << "";
    }
    void angka()
    {
        QFETCH(QString, diketik);
        QFETCH(QString, tampil);
        QFETCH(QString, dikirim);
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        f->setTeks(QStringLiteral("kode"), QStringLiteral("T1"));
        f->setTeks(QStringLiteral("nama"), QStringLiteral("N"));
        // Typed key by key, so that the field's filter sees the letter as it would from a user.
        QTest::keyClicks(f->isianTeks(QStringLiteral("luas"))->lineEdit(), diketik);
        QCOMPARE(f->isianTeks(QStringLiteral("luas"))->lineEdit()->text(), tampil);
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        if (dikirim.isEmpty()) {
            QCOMPARE(f->isianTeks(QStringLiteral("luas"))->galat(),
                     std::optional<QString>(u"Tulis angka, mis. 1.250,5"_qs));
            QVERIFY(meja->disimpan.isEmpty());
            return;
        }
        QTRY_COMPARE(meja->disimpan.size(), 1);
        QCOMPARE(meja->disimpan.first()[QStringLiteral("luas")], dikirim);
    }

    // A password is never prefilled, typed hidden, kept through a refusal, sent as typed, and
    // gone with the form.
    void sandi()
    {
        // The password is add-only in the common description. It is opened up here so that the
        // form for an existing record has it.
        ubahSpek = [](SpekMaster &sp) {
            for (IsianMaster &f : sp.daftarTab[0].form.isian)
                if (f.kunci == u"sandi")
                    f.hanyaTambah = false;
        };
        buka();
        const RekMaster r = RekMaster::dari(boost::json::object{
            {"id", "7"}, {"kode", "T7"}, {"nama", "Tipe 7"}, {"prj_id", "11"}, {"akun", "1"}, {"sandi", "lama"}});
        DialogForm *f = bukaFormUbah(r);
        QVERIFY(f && f->siap());
        QLineEdit *e = f->isianTeks(QStringLiteral("sandi"))->lineEdit();
        QCOMPARE(e->echoMode(), QLineEdit::Password);
        // The record carries "lama", which must not appear in the field, not even hidden.
        QCOMPARE(e->text(), QString());
        QCOMPARE(f->nilaiForm()[QStringLiteral("sandi")], QString());
        QTest::keyClicks(e, QStringLiteral(" baru 1 "));
        meja->hasilSimpan = {BookingResult{false, QStringLiteral("Sandi ditolak.")}};
        QCoro::Task<void> k = f->kirim();
        Q_UNUSED(k);
        QTRY_COMPARE(f->pesan(), std::optional<QString>(u"Sandi ditolak."_qs));
        // Sent with its blanks, as the test for adding expects too.
        QCOMPARE(meja->disimpan.last()[QStringLiteral("sandi")], QStringLiteral(" baru 1 "));
        // The same line edit still holds the text after the refusal, so the user need not type it
        // again.
        QCOMPARE(e->text(), QStringLiteral(" baru 1 "));
        QPointer<DialogForm> lama(f);
        f->batal();
        // Waits until the old form is really deleted; otherwise the search for the next form could
        // return this one.
        QTRY_VERIFY(!lama);
        f = bukaFormUbah(r);
        QVERIFY(f && f->siap());
        QCOMPARE(f->isianTeks(QStringLiteral("sandi"))->lineEdit()->text(), QString());
    }

    // A parent's change empties every field under it at once and reads only its own dependant;
    // a read that fails says so in the field, with "Coba lagi", and the parent keeps its choice.
    void kaskadeGagal()
    {
        // Shared with the loader below, so the test can see which towns the districts were read
        // for.
        auto muatKec = std::make_shared<QStringList>();
        ubahSpek = [muatKec](SpekMaster &sp) {
            // A third level: project, then town, then district. Its ids are "c" plus the town's
            // id, for example "ck11".
            IsianMaster kec;
            kec.kunci = QStringLiteral("kec");
            kec.label = QStringLiteral("Kecamatan");
            kec.jenis = JenisIsian::pilihan;
            kec.induk = QStringLiteral("kota");
            kec.muatPilihanInduk = [muatKec](KlienMaster, QString induk) -> QCoro::Task<QList<PilihanMaster>> {
                muatKec->append(induk);
                co_return QList<PilihanMaster>{{QStringLiteral("c") + induk, QStringLiteral("Kec ") + induk}};
            };
            sp.daftarTab[0].form.isian.append(kec);
        };
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        f->pilih(QStringLiteral("kota"), QStringLiteral("k11"));
        QTRY_COMPARE(f->pilihan(QStringLiteral("kec")).size(), 1);
        f->pilih(QStringLiteral("kec"), QStringLiteral("ck11"));
        QCOMPARE(*muatKec, QStringList{QStringLiteral("k11")});

        // The failure is in place before project 14 is chosen, because choosing it starts the
        // read.
        meja->gagalKota.insert(QStringLiteral("14"));
        f->pilih(QStringLiteral("prj_id"), QStringLiteral("14"));
        QCOMPARE(f->nilaiMentah(QStringLiteral("kota")), QString());
        // Both levels are emptied at once, before any answer: a district of the old town must not
        // stay next to the new project.
        QCOMPARE(f->nilaiMentah(QStringLiteral("kec")), QString());
        QVERIFY(f->pilihan(QStringLiteral("kec")).isEmpty());
        QTRY_COMPARE(f->galatPilihan(QStringLiteral("kota")), std::optional<QString>(u"Wilayah tidak terbaca"_qs));
        QVERIFY(f->pilihan(QStringLiteral("kota")).isEmpty());
        QCOMPARE(f->nilaiMentah(QStringLiteral("prj_id")), QStringLiteral("14"));
        // No second entry: the town is empty now, so there is nothing to read districts for.
        QCOMPARE(*muatKec, QStringList{QStringLiteral("k11")});
        // While the error shows, the picker sits inside a larger control together with the retry
        // button.
        auto *field = f->kontrol(QStringLiteral("kota"))->findChild<PickerField *>(QStringLiteral("master.form.kota"));
        QVERIFY(field);
        QCOMPARE(field->galat(), std::optional<QString>(u"Wilayah tidak terbaca"_qs));
        auto *ulang = f->kontrol(QStringLiteral("kota"))->findChild<Tombol *>(QStringLiteral("master.form.kota.ulang"));
        QVERIFY(ulang);

        meja->gagalKota.clear();
        ulang->klik();
        QTRY_COMPARE(f->pilihan(QStringLiteral("kota")), (QList<PilihanMaster>{{u"k14"_qs, u"Kota 14"_qs}}));
        QVERIFY(!f->galatPilihan(QStringLiteral("kota")));
        // After the retry the control is the plain picker again, without the button.
        QVERIFY(qobject_cast<PickerField *>(f->kontrol(QStringLiteral("kota"))));
        // One read that failed and one from the retry.
        QCOMPARE(meja->muatKota.count(QStringLiteral("14")), 2);
    }

    // A save or a delete, whatever its outcome, drops every list of the page: the tab on show is
    // read again at once, the other tab when it is shown. Closing a form that sent nothing reads
    // nothing.
    void tulisMelupakan_data()
    {
        QTest::addColumn<QString>("aksi");
        QTest::addColumn<int>("hasil"); // 0 ok, 1 refused, 2 outcome unknown
        QTest::addColumn<bool>("ditulis");
        // The six writes must lead to new reads, the refused and unclear ones too. Just the closed
        // form may keep the lists.
        QTest::newRow("simpan") << "simpan" << 0 << true;
        QTest::newRow("simpan ditolak") << "simpan" << 1 << true;
        QTest::newRow("simpan tak pasti") << "simpan" << 2 << true;
        QTest::newRow("hapus") << "hapus" << 0 << true;
        QTest::newRow("hapus ditolak") << "hapus" << 1 << true;
        QTest::newRow("hapus tak pasti") << "hapus" << 2 << true;
        QTest::newRow("form ditutup") << "batal" << 0 << false;
    }
    void tulisMelupakan()
    {
        QFETCH(QString, aksi);
        QFETCH(int, hasil);
        QFETCH(bool, ditulis);
        buka();
        // Both tabs are shown once first, so that both have a list which can be dropped.
        layar->setTab(1);
        QTRY_VERIFY(!layar->memuat());
        layar->setTab(0);
        QVERIFY(!layar->memuat());
        QCOMPARE(meja->muat, 2);
        QCOMPARE(meja->muatLain, 1);
        // Outcome 1 and outcome 2 carry the same message and differ only in the flag for an
        // unknown result.
        const BookingResult jawab = hasil == 0 ? BookingResult{true, QStringLiteral("ok")}
                                               : BookingResult{false, QStringLiteral("Ditolak Kavera."), hasil == 2};
        QPointer<DialogMotion> dm;
        if (aksi == u"hapus") {
            meja->hasilHapus = {jawab};
            DialogRincian *d = bukaRincianBaris(0);
            QVERIFY(d);
            dm = d->dialog();
            uji::PenekanDialog tanya(jendela.get(), QStringLiteral("dialog.ya"));
            QCoro::Task<void> h = d->hapus();
            Q_UNUSED(h);
            QTRY_COMPARE(meja->dihapus.size(), 1);
            // Some outcomes close the dialog and others leave it open, so the end of the delete is
            // recognised in either way.
            QTRY_VERIFY(!dm || dm->menutup() || !d->menghapus());
        } else {
            meja->hasilSimpan = {jawab};
            DialogForm *f = bukaFormUbah(meja->baris.first());
            QVERIFY(f && f->siap());
            // The sample rows have neither a project nor an account, and without these required
            // choices the form would not be sent.
            f->pilih(QStringLiteral("prj_id"), QStringLiteral("11"));
            f->pilih(QStringLiteral("akun"), QStringLiteral("1"));
            dm = f->dialog();
            // The row "form ditutup" skips this and goes straight to closing the form.
            if (aksi == u"simpan") {
                QCoro::Task<void> k = f->kirim();
                Q_UNUSED(k);
                QTRY_COMPARE(meja->disimpan.size(), 1);
                QTRY_VERIFY(!dm || dm->menutup() || !f->mengirim());
            }
        }
        // A refusal can leave the dialog open. It is closed here so that the counting below starts
        // from the same state for all rows.
        if (dm && !dm->menutup())
            dm->tutup();
        QTRY_VERIFY(!jendela->findChild<DialogForm *>() && !jendela->findChild<DialogRincian *>());
        if (ditulis)
            QTRY_COMPARE(meja->muat - meja->muatLain, 2);
        QTRY_VERIFY(!layar->memuat());
        // The second tab is read again only now that it is shown: two reads after a write, one if
        // nothing was written.
        layar->setTab(1);
        QTRY_VERIFY(!layar->memuat());
        QCOMPARE(meja->muatLain, ditulis ? 2 : 1);
        QCOMPARE(meja->muat - meja->muatLain, ditulis ? 2 : 1);
    }

    // A 3,000-entry choice: the menu scrolls, keeps the current entry in view and reaches the
    // last one.
    void menuPanjang()
    {
        QList<PilihanMaster> banyak;
        // Entry i has the id i and stands at index i - 1, so the chosen "1500" is looked for at
        // 1499 and "3000" at 2999.
        for (int i = 1; i <= 3000; ++i)
            banyak.append({QString::number(i), QStringLiteral("1.1.%1 · Akun %1").arg(i)});
        meja->akun = banyak;
        buka();
        DialogForm *f = bukaFormBaru();
        QVERIFY(f && f->siap());
        f->pilih(QStringLiteral("akun"), QStringLiteral("1500"));
        auto *field = qobject_cast<PickerField *>(f->kontrol(QStringLiteral("akun")));
        QVERIFY(field);
        QCoro::Task<void> t = field->ketuk();
        Q_UNUSED(t);
        MenuPil *m = nullptr;
        QTRY_VERIFY((m = MenuPil::terbuka(field)));
        QCOMPARE(m->entri().size(), 3000);
        const QRect panel = m->rectPanel();
        // Despite 3000 entries the panel ends inside the window, and the current entry is already
        // in view when it opens.
        QVERIFY(panel.bottom() < jendela->height());
        QVERIFY(panel.contains(m->rectEntri(1499).center()));
        // The keys bring the entry they reach into view.
        QTest::keyClick(m, Qt::Key_Up);
        // Two steps up from index 1499 would end at 1497. Index 2997 in view means that the keys
        // came to the end of the list instead.
        QTest::keyClick(m, Qt::Key_Up);
        QVERIFY(panel.contains(m->rectEntri(2997).center()));
        // The wheel scrolls to the end, no further.
        QWheelEvent roda(QPointF(panel.center()), m->mapToGlobal(QPointF(panel.center())), QPoint(0, -200000),
                         QPoint(0, -120000), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m, &roda);
        QVERIFY(panel.contains(m->rectEntri(2999).center()));
        // Together with the line above: the last entry is in the panel and does not stick out
        // below it.
        QVERIFY(m->rectEntri(2999).bottom() <= panel.bottom());
        QTest::mouseClick(m, Qt::LeftButton, {}, m->rectEntri(2999).center());
        QCOMPARE(f->nilaiMentah(QStringLiteral("akun")), QStringLiteral("3000"));
    }

    // The master pages that have a description are registered; the hub shows them to the full
    // menu (manajer, admin) and none of them to the cashier.
    void pendaftaran()
    {
        daftarkanHalaman();
        const QList<Hal> master{Hal::tipeUnit, Hal::kategori, Hal::pajak, Hal::akun, Hal::subAkun, Hal::cashflow};
        for (Hal h : master)
            QCOMPARE(RegistriHal::ada(h), spekMaster(h) != nullptr);
        // If no page were registered and none had a description, the loop above would still pass.
        // This rules that out.
        QVERIFY(RegistriHal::ada(Hal::tipeUnit));
        // Collects the pages of the groups that the role's default menu lets the hub show.
        const auto halaman = [](Peran p) {
            QList<Hal> h;
            for (const MasterDataHubScreen::Grup &g :
                 MasterDataHubScreen::grupTerlihat(PengaturanPeran::bawaan().untuk(p).menu))
                h.append(g.halaman);
            return h;
        };
        const QList<Hal> penuh = halaman(Peran::lengkap);
        for (Hal h : master)
            QCOMPARE(penuh.contains(h), RegistriHal::ada(h));
        QCOMPARE(MasterDataHubScreen::grupTerlihat(PengaturanPeran::bawaan().untuk(Peran::lengkap).menu).first().judul,
                 QStringLiteral("Properti"));
        // Not only are the master pages missing: the one page the cashier finds in the hub is the
        // unit page.
        QCOMPARE(halaman(Peran::kasir), QList<Hal>{Hal::unit});
        // The page opens on its description, the reload button carrying the guide anchor.
        KonteksHal k;
        k.session = uji::sesiPenjualan();
        k.hal = Hal::tipeUnit;
        // The page is built through the registry as the program would do it, and the test owns the
        // result.
        std::unique_ptr<QWidget> w(RegistriHal::buat(k));
        QVERIFY(w);
        auto *l = w->findChild<DataMasterScreen *>();
        QVERIFY(l);
        QCOMPARE(l->spek().judul, QStringLiteral("Tipe Unit"));
        QCOMPARE(l->tombolMuatUlang()->property("titikPanduan").toString(), QStringLiteral("muatUlang"));
    }

    void gambar()
    {
        const QString keluar = uji::folderGambar();
        // The pictures are made on request; without a target folder the test is skipped and does
        // not fail.
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            for (int lebar : {1920, 600}) {
                // Four combinations run inside one test function, so the steps that usually run
                // between tests are called by hand.
                cleanup();
                init();
                // Has to follow init(), which sets the default theme again.
                uji::terapkanTema(gelap);
                // Added before the page opens, so row 0 is the locked record and row 1 an ordinary
                // one.
                meja->baris.prepend(
                    RekMaster::dari(boost::json::object{{"id", "9"}, {"nama", "Kas Besar"}, {"kunci", "1"}}));
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                buka(lebar);
                // buka() gives a height of 900. The pictures are taller, and the page is not in a
                // layout, so it is resized along with the window.
                jendela->resize(lebar, lebar > 700 ? 1080 : 1100);
                layar->resize(jendela->size());
                // A picture taken during an animation would differ from run to run, so the page
                // has to come to rest first.
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_baris_"_qs + akhir));
                // No row matches, which gives the picture of an empty result.
                layar->setCari(QStringLiteral("tidak ada"));
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_kosong_"_qs + akhir));
                layar->setCari(QString());
                // The second tab's loader fails, which gives the picture of the error message.
                layar->setTab(1);
                QTRY_VERIFY(!layar->memuat());
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_gagal_"_qs + akhir));
                layar->setTab(0);
                DialogRincian *d = bukaRincianBaris(0);
                QVERIFY(d);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_kunci_"_qs + akhir));
                d->dialog()->tutup();
                QTRY_VERIFY(!jendela->findChild<DialogRincian *>());
                d = bukaRincianBaris(1);
                QVERIFY(d);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_rincian_"_qs + akhir));
                QCoro::Task<void> h = d->hapus();
                Q_UNUSED(h);
                // The delete stops at its question, and the question is what this picture is
                // about.
                QVERIFY(uji::tungguKonfirmasi(jendela.get(), QStringLiteral("master.tanyaHapus")));
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_tanya_"_qs + akhir));
                // Escape declines the question, so the row is not deleted and the detail dialog
                // can be closed as usual.
                QTest::keyClick(jendela.get(), Qt::Key_Escape);
                uji::tenang();
                d->dialog()->tutup();
                QTRY_VERIFY(!jendela->findChild<DialogRincian *>());
                DialogForm *f = bukaFormBaru();
                QVERIFY(f);
                QVERIFY(uji::tungguGerakDiam(jendela.get()));
                QVERIFY(jendela->grab().save(keluar + u"/master_form_"_qs + akhir));
                f->batal();
                QTRY_VERIFY(!jendela->findChild<DialogForm *>());
            }
        }
        // The last round leaves the dark theme behind, so the default one is set again.
        uji::terapkanTema();
    }
};

// The .moc include below also covers Pintu: its signal needs the generated code just as the test
// class does.
QTEST_MAIN(DataMasterScreenTest)
#include "data_master_screen_test.moc"
