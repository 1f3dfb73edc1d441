/*
 * Drives the sale form tab with real key presses, clicks and canned server answers, and checks
 * that its fields, notes, totals and locks agree with the sale they edit. Each test sets up a sale
 * in a Meja, builds the view, acts on it, then reads back both the widgets and the item. An edit
 * travels from the field into the shared item, then through the berubah callback back into the
 * view's segarkan, so a check straight after typing sees the refreshed form. A test that changes
 * the item directly after building has to call segarkan itself. Tests that load lists register
 * their answers on the fake server before building the view and wait with QTRY macros.
 */
#include "gerak_uji.h"
#include "screens/penjualan/tab_penjualan.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "kavera_uji.h"
#include "rekam_teks.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kartu.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"

using namespace lotwise;
using namespace lotwise::penjualan;
using lotwise::uji::JawabanUji;
using lotwise::uji::sesiKasir;

namespace {

// These paths serve both to register an answer and, for the payment ways, to count the requests
// received, so they must match what the API code asks for exactly.
const QByteArray kJalurCaraBayar = "/api/Ctrl_237_set_cara_pembayaran/get_list_setting";
const QByteArray kJalurUnit = "/api/Ctrl_11800_list/list_unit_persediaan_tersedia";
const QByteArray kJalurTag = "/api/Tag/getAll";

// JSON written with ' for " (plain literals keep moc happy).
JawabanUji jawaban(const char *teks, int tundaMs = 0)
{
    // Every apostrophe in the text becomes a double quote, so a value inside the JSON must not
    // contain one. A delay above 0 keeps the loading state alive long enough to be checked.
    return JawabanUji::json(QByteArray(teks).replace('\'', '"')).ditunda(tundaMs);
}

// Project 1 has the ways 42, 6 and 99, and project 2 has just 43, which lets one answer show the
// filtering by project. Where cons_label is absent the tests expect cons_nm as the label; 42 has
// both, and "KPR Bank" must win over "KPR". Way 99 serves as the one that is listed but cannot be
// picked.
const char *kCaraBayar = "{'status':true,'data':["
                         "{'cons_id':'42','cons_nm':'KPR','cons_label':'KPR Bank','detail_data':[{'prj_id':'1'}]},"
                         "{'cons_id':'6','cons_nm':'Tunai Keras','detail_data':[{'prj_id':'1'}]},"
                         "{'cons_id':'99','cons_nm':'Tukar Tambah','detail_data':[{'prj_id':'1'}]},"
                         "{'cons_id':'43','cons_nm':'Bertahap','detail_data':[{'prj_id':'2'}]}]}";

// The default id "1" matches the prj_id in the canned answers and the proyekId that unit() fills
// in; "2" selects the other project's payment way.
Proyek proyek(const QString &id = QStringLiteral("1"))
{
    Proyek p;
    p.id = id;
    p.nama = QStringLiteral("Griya Asri");
    return p;
}

// The default price of 300,000,000 makes the expected percentages easy to check: 10 % is
// 30,000,000 and 11 % VAT is 33,000,000. Passing 0 gives a unit without a price, which must leave
// the price field empty.
Unit unit(const QString &id, const QString &blok, qint64 harga = 300000000)
{
    Unit u;
    u.id = id;
    u.proyekId = QStringLiteral("1");
    u.blok = blok;
    u.cluster = QStringLiteral("Melati");
    u.tipe = QStringLiteral("36/72");
    u.kategori = QStringLiteral("Rumah");
    u.subkategori = QStringLiteral("Subsidi");
    u.luasBangunan = QStringLiteral("36");
    u.luasTanah = QStringLiteral("72");
    u.hargaStandar = harga;
    return u;
}

CaraBayar cara(const QString &id, const QString &label)
{
    CaraBayar c;
    c.id = id;
    c.nama = label;
    c.label = label;
    return c;
}

// One sale and a stand-in of the screen around the step: every refresh calls segarkan on the
// view, and the host's operations are recorded.
struct Meja {
    // The view and the callbacks work on this one object through ctx.item, so a test may read
    // results from it after typing or change it and then call segarkan. The fixed date keeps the
    // tests independent of the day they run.
    PenjualanInput item{QDate(2026, 12, 1)};
    FormCtx ctx;
    // Empty until bangun is called; isian, w, baris and the helpers built on them dereference it,
    // so they may be used only after that. The user-declared destructor and this unique_ptr also
    // make Meja neither copyable nor movable, which the callbacks need because they capture this.
    std::unique_ptr<TabPenjualan> view;
    // Counts the changes the view reports. Tests compare it with the number of keystrokes or
    // clicks to prove that writing a derived value into another field does not report a second
    // change.
    int berubah = 0;
    int muatHarga = 0;
    QList<Unit> unitDipilih;
    QList<CaraBayar> caraDipilih;
    QMap<QString, int> dipakai;

    // Without a MasterData, ctx.master is null and the tab works without loadable lists; that is
    // enough for the tests that set the payment way on the item directly.
    explicit Meja(MasterData *md = nullptr)
    {
        ctx.item = &item;
        ctx.master = md;
        // Read at the time of the call, so a test can fill dipakai after constructing Meja and
        // before opening the picker.
        ctx.unitDipakai = [this] { return dipakai; };
        // The refresh happens inside the callback, before the keystroke or click returns to the
        // test. That is why the tests can compare texts right after typing without waiting.
        ctx.berubah = [this] {
            ++berubah;
            segarkan();
        };
        // Counts the request and finishes without touching the item. A test that wants the
        // loading, failed or loaded state sets memuatHarga and galatHarga itself and refreshes.
        ctx.muatHarga = [this]() -> QCoro::Task<void> {
            ++muatHarga;
            co_return;
        };
        // Records the pick first, then applies it to the item as the host would, so a test can
        // check both that the callback ran and what the form shows afterwards.
        ctx.pilihUnit = [this](const Unit &u) {
            unitDipilih << u;
            item.pilihUnit(u);
            segarkan();
        };
        // The recorded list is what proves a pick was refused: an unsupported way or the one
        // already chosen must not add an entry.
        ctx.pilihCaraBayar = [this](const CaraBayar &c) {
            caraDipilih << c;
            item.caraBayar = c;
            segarkan();
        };
    }
    // Destroys the view before the item, context and counters that it and its callbacks refer to,
    // whatever the order of the members.
    ~Meja() { view.reset(); }

    TabPenjualan *bangun(int lebar = 1280)
    {
        // Later changes to ctx, such as setting tampilMasalah, are handed to the view by the next
        // segarkan; the tests count on that and do not rebuild it.
        view = std::make_unique<TabPenjualan>(ctx);
        view->resize(lebar, 1100);
        view->show();
        // Focus and key events need a window that is really up. A failure here is only a warning,
        // so tests that do not depend on exposure can still run.
        if (!QTest::qWaitForWindowExposed(view.get()))
            qWarning("window not exposed");
        return view.get();
    }
    void segarkan()
    {
        // Does nothing before bangun, so callbacks are harmless while there is no view.
        if (view)
            view->segarkan(ctx);
    }
    IsianForm *isian(const char *nama) const { return view->findChild<IsianForm *>(QLatin1String(nama)); }
    QString teksDi(const char *nama) const
    {
        IsianForm *f = isian(nama);
        return f ? f->lineEdit()->text() : QStringLiteral("<none>");
    }
    QWidget *w(const char *nama) const { return view->findChild<QWidget *>(QLatin1String(nama)); }
    SummaryRow *baris(const char *nama) const
    {
        // Several rows may carry the same name; the first one not hidden within the view is taken.
        // The result is null if there is none, and callers dereference it without a check.
        for (SummaryRow *r : view->findChildren<SummaryRow *>(QLatin1String(nama)))
            if (r->isVisibleTo(view.get()))
                return r;
        return nullptr;
    }
    // Types into a one-line field as the user does, replacing what it holds.
    void ketik(const char *nama, const QString &teks) const
    {
        QLineEdit *e = isian(nama)->lineEdit();
        e->setFocus();
        // With everything selected the first key replaces the old text, so no separate clearing
        // step adds a change report: typing "10" over "5" reports "1" and then "10", two changes.
        // Empty input sends one Backspace, which deletes the selection.
        e->selectAll();
        if (teks.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, teks);
    }
    // Clicks the middle of the widget. A control with segments needs an explicit position instead,
    // as in the booking-fee test.
    void klik(const char *nama) const { QTest::mouseClick(w(nama), Qt::LeftButton); }
};

// The visible texts of the TeksTema children of w.
QStringList teksTampil(const QWidget *w)
{
    // The search goes through all levels below w but leaves out w itself. Visibility is judged
    // relative to w, so texts count even when w or one of its ancestors is hidden, while a hidden
    // part inside w is skipped.
    QStringList hasil;
    for (const TeksTema *t : w->findChildren<TeksTema *>())
        if (t->isVisibleTo(w) && !t->teks().isEmpty())
            hasil << t->teks();
    return hasil;
}

// Whether the widget, painted alone, shows a pixel of about this colour.
bool adaWarna(QWidget *w, const QColor &warna)
{
    QImage g(w->size(), QImage::Format_ARGB32);
    // The image starts transparent so that pixels the widget leaves unpainted can be told apart by
    // alpha; their channels are 0 and would otherwise pass for a colour close to black.
    g.fill(Qt::transparent);
    w->render(&g);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) {
            const QColor c = g.pixelColor(x, y);
            // Smoothed glyph edges are blends, so a nearly opaque pixel within 11 steps per
            // channel is enough: a wanted red of 200 accepts 189 to 211.
            if (c.alpha() > 200 && std::abs(c.red() - warna.red()) < 12 && std::abs(c.green() - warna.green()) < 12 &&
                std::abs(c.blue() - warna.blue()) < 12)
                return true;
        }
    return false;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. init and cleanup surround every such run.
class TabPenjualanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void init()
    {
        // A fresh server for each test and each data row, so registered answers and request counts
        // do not carry over.
        kavera = std::make_unique<uji::KaveraUji>();
        // Applied again before each run because gambar switches between the light and dark themes,
        // and the colour check reads the active one.
        uji::terapkanTema();
    }
    void cleanup() { kavera.reset(); }

    // A new sale without a project: nothing can be picked, the notes say why, VAT is off with
    // "11" ready for when it is switched on.
    void saleBaruTanpaProyek()
    {
        Meja m;
        m.bangun();
        QVERIFY(!m.view->fieldUnit()->isEnabled());
        QCOMPARE(m.view->fieldUnit()->nilai(), std::nullopt);
        QVERIFY(!m.view->fieldCaraBayar()->isEnabled());
        QCOMPARE(m.view->catatanCaraBayar(), QStringLiteral("Pilih proyek dulu"));
        QVERIFY(teksTampil(m.isian("hargaStandar"))
                    .contains(QStringLiteral("Terisi otomatis setelah unit & cara bayar dipilih")));
        QVERIFY(m.view->kartuUnit() == nullptr);
        QVERIFY(!m.isian("ppnPersen")->isVisibleTo(m.view.get()));

        // validation shows the picker checks and the required price
        QVERIFY(!m.view->validasi());
        QCOMPARE(m.view->fieldUnit()->galat(), QStringLiteral("Pilih unit"));
        QCOMPARE(m.view->fieldCaraBayar()->galat(), QStringLiteral("Pilih cara bayar"));
        QCOMPARE(m.isian("hargaStandar")->galat(), QStringLiteral("Wajib diisi"));
    }

    // Percent and amount stay coupled both ways through the fields, one refresh per keystroke
    // and none for the text written into the other field.
    void persenDanNominal_data()
    {
        QTest::addColumn<QString>("bidang");
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("lawan");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("diskon persen → nilai") << "diskonPersen"
                                               << "10"
                                               << "diskon"
                                               << "30.000.000";
        QTest::newRow("diskon persen desimal koma") << "diskonPersen"
                                                    << "2,5"
                                                    << "diskon"
                                                    << "7.500.000";
        QTest::newRow("nilai diskon → persen") << "diskon"
                                               << "45000000"
                                               << "diskonPersen"
                                               << "15";
        QTest::newRow("nilai diskon 0 mengosongkan persen") << "diskon"
                                                            << "0"
                                                            << "diskonPersen"
                                                            << "";
        QTest::newRow("uang muka persen → nilai") << "umPersen"
                                                  << "20"
                                                  << "uangMuka"
                                                  << "60.000.000";
        QTest::newRow("nilai uang muka → persen") << "uangMuka"
                                                  << "100000000"
                                                  << "umPersen"
                                                  << "33.3333";
    }
    void persenDanNominal()
    {
        QFETCH(QString, bidang);
        QFETCH(QString, ketik);
        QFETCH(QString, lawan);
        QFETCH(QString, hasil);
        Meja m;
        m.item.hargaStandar.setTeks(QStringLiteral("300.000.000"));
        m.bangun();
        m.ketik(bidang.toLatin1().constData(), ketik);
        QCOMPARE(m.teksDi(lawan.toLatin1().constData()), hasil);
        // One change per key typed: "2,5" must report 3 and "45000000" must report 8. A larger
        // count would mean that writing the partner field is treated as user input, which could
        // make the two fields feed each other.
        QCOMPARE(m.berubah, ketik.size());
    }

    // A change of the standard price re-derives the discount from its percent.
    void diskonIkutHargaStandar()
    {
        Meja m;
        m.item.hargaStandar.setTeks(QStringLiteral("300.000.000"));
        m.bangun();
        m.ketik("diskonPersen", QStringLiteral("10"));
        QCOMPARE(m.teksDi("diskon"), QStringLiteral("30.000.000"));
        // The percent is the value that is kept, so the amount follows the price: 10 % of
        // 310,000,000 is 31,000,000, leaving a subtotal of 279,000,000 while VAT is off.
        m.ketik("hargaStandar", QStringLiteral("310000000"));
        QCOMPARE(m.teksDi("hargaStandar"), QStringLiteral("310.000.000"));
        QCOMPARE(m.teksDi("diskon"), QStringLiteral("31.000.000"));
        QCOMPARE(m.baris("subtotal")->jumlah(), 279000000);

        // an amount above the price shows its check
        m.ctx.tampilMasalah = true;
        m.ketik("diskon", QStringLiteral("320000000"));
        QCOMPARE(m.isian("diskon")->galat(), QStringLiteral("Melebihi harga"));
        // The limit is inclusive: a discount equal to the price of 310,000,000 is accepted, while
        // 320,000,000 is refused.
        m.ketik("diskon", QStringLiteral("310000000"));
        QCOMPARE(m.isian("diskon")->galat(), std::nullopt);
    }

    // The VAT switch shows the percent input and the amount, re-derives the percents and
    // refreshes; typing another VAT percent does the same.
    void saklarPpn()
    {
        Meja m;
        m.item.hargaStandar.setTeks(QStringLiteral("100.000.000"));
        m.item.umPersen.setTeks(QStringLiteral("10"));
        // Setting the percent's text does not derive the amount, so the conversion is called by
        // hand: 10 % of 100,000,000 is 10,000,000.
        m.item.umDariPersen();
        m.bangun();
        QCOMPARE(m.teksDi("uangMuka"), QStringLiteral("10.000.000"));
        auto *nom = m.w("nomPpn");

        m.klik("saklarPpn");
        QVERIFY(m.item.ppnAktif);
        // One click counts as one change, although the refresh also rewrites the down payment.
        QCOMPARE(m.berubah, 1);
        QVERIFY(m.isian("ppnPersen")->isVisibleTo(m.view.get()));
        QCOMPARE(m.teksDi("ppnPersen"), QStringLiteral("11"));
        QCOMPARE(m.baris("subtotal")->jumlah(), 111000000);
        // The down payment's percent applies to the price including VAT: 10 % of 111,000,000 is
        // 11,100,000, and at 12 % VAT it becomes 11,200,000. Switching VAT off must bring back
        // exactly 10,000,000, so the percent has to survive both steps unrounded.
        QCOMPARE(m.teksDi("uangMuka"), QStringLiteral("11.100.000"));
        QVERIFY(nom->sizeHint().width() > 0);

        m.ketik("ppnPersen", QStringLiteral("12"));
        QCOMPARE(m.baris("total")->jumlah(), 112000000);
        QCOMPARE(m.teksDi("uangMuka"), QStringLiteral("11.200.000"));

        m.klik("saklarPpn");
        QVERIFY(!m.item.ppnAktif);
        QVERIFY(!m.isian("ppnPersen")->isVisibleTo(m.view.get()));
        QCOMPARE(m.baris("total")->jumlah(), 100000000);
        QCOMPARE(m.teksDi("uangMuka"), QStringLiteral("10.000.000"));
    }

    // The VAT percent is free text; one whose VAT no amount of the sale can hold says so under
    // the field at once, the totals stay the parts' sum and the schedule stays built.
    void ppnTerlaluBesar_data()
    {
        QTest::addColumn<QString>("persen");
        QTest::addColumn<std::optional<QString>>("galat");
        QTest::addColumn<qint64>("total");
        QTest::newRow("1e300") << "1e300" << std::optional<QString>(QStringLiteral("Terlalu besar"))
                               << qint64(100'000'000) + kMaksNominal;
        QTest::newRow("12,5") << "12,5" << std::optional<QString>() << qint64(112'500'000);
    }
    void ppnTerlaluBesar()
    {
        QFETCH(QString, persen);
        QFETCH(std::optional<QString>, galat);
        QFETCH(qint64, total);
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1"), 100000000));
        m.item.uangMuka.setTeks(QStringLiteral("10.000.000"));
        m.bangun();
        m.klik("saklarPpn");
        // Confirms that the message comes up while checks are not yet switched on; this one does
        // not wait for an attempt to send.
        QVERIFY(!m.ctx.tampilMasalah);
        m.ketik("ppnPersen", persen);
        // The text stays as typed, comma or exponent included; reformatting it during a refresh
        // would disturb the typing.
        QCOMPARE(m.teksDi("ppnPersen"), persen);
        QCOMPARE(m.isian("ppnPersen")->galat(), galat);
        QCOMPARE(m.baris("total")->jumlah(), total);
        QVERIFY(m.baris("total")->jumlah() > 0);
        const QStringList masalah = m.item.masalah().value(TabForm::penjualan);
        // An overflowing VAT must not drag in a false second problem: the down payment of
        // 10,000,000 is below the total in both rows.
        QVERIFY(!masalah.contains(u"Uang muka melebihi total harga jual"));
        QCOMPARE(masalah.contains(kPesanPpnBesar), galat.has_value());
        QVERIFY(!m.item.jadwal().isEmpty());
    }

    // A price list sets the VAT: on with its percent (whole numbers without decimals), off for 0.
    void ppnDariDaftarHarga_data()
    {
        QTest::addColumn<double>("ppn");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<QString>("persen");
        QTest::addColumn<qint64>("nomPpn");
        QTest::newRow("bulat") << 11.0 << true << "11" << qint64(33000000);
        QTest::newRow("desimal") << 12.5 << true << "12.5" << qint64(37500000);
        QTest::newRow("nol") << 0.0 << false << "11" << qint64(0);
    }
    void ppnDariDaftarHarga()
    {
        QFETCH(double, ppn);
        QFETCH(bool, aktif);
        QFETCH(QString, persen);
        QFETCH(qint64, nomPpn);
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1")));
        m.item.ppnAktif = true; // switched on by hand before the list arrives
        m.bangun();
        HargaUnit h;
        h.harga = 300000000;
        h.ppn = ppn;
        // Changes only the item, so the explicit refresh after it is needed before the widgets can
        // be read.
        m.item.terapkanHarga(h, {});
        m.segarkan();
        QCOMPARE(m.isian("ppnPersen")->isVisibleTo(m.view.get()), aktif);
        QCOMPARE(m.teksDi("ppnPersen"), persen);
        QCOMPARE(m.baris("subtotal")->jumlah(), 300000000 + nomPpn);
    }

    // A refresh never remakes the field being typed in; the down-payment field takes the
    // mortgage label once it has lost the focus.
    void fokusTetapSaatMengetik()
    {
        Meja m;
        m.item.hargaStandar.setTeks(QStringLiteral("300.000.000"));
        m.bangun();
        // Kept to compare identity: the same pointer after a refresh proves that the field, with
        // its cursor and focus, was not replaced.
        IsianForm *um = m.isian("uangMuka");
        m.ketik("uangMuka", QStringLiteral("30000000"));
        QCOMPARE(m.isian("uangMuka"), um);
        QVERIFY(um->lineEdit()->hasFocus());
        QCOMPARE(m.teksDi("umPersen"), QStringLiteral("10"));

        m.item.caraBayar = cara(QStringLiteral("42"), QStringLiteral("KPR Bank"));
        m.segarkan();
        QCOMPARE(m.isian("uangMuka"), um);
        // Moving the focus away is what allows the replacement at the next refresh. From here on
        // um is only compared and not dereferenced, since the widget it points to may be gone.
        m.isian("hargaStandar")->lineEdit()->setFocus();
        m.segarkan();
        QTRY_VERIFY(m.isian("uangMuka") != um);
        // The new field must take over the amount the user had typed.
        QCOMPARE(m.teksDi("uangMuka"), QStringLiteral("30.000.000"));
    }

    // The note under the standard price, first matching case.
    void catatanHarga_data()
    {
        QTest::addColumn<int>("keadaan");
        QTest::addColumn<QString>("catatan");
        // The states are tried in this order: 0 loading, 1 failed, 2 no unit, 3 no price list, 4
        // list price in the field, 5 field changed by hand, 6 no payment way chosen.
        QTest::newRow("memuat") << 0 << "Mengambil harga dari Kavera…";
        QTest::newRow("gagal") << 1
                               << "Harga cara bayar gagal dimuat (Harga unit tidak ditemukan.); memakai harga "
                                  "standar unit";
        QTest::newRow("tanpa unit") << 2 << "Terisi otomatis setelah unit & cara bayar dipilih";
        QTest::newRow("tanpa daftar harga") << 3 << "Harga standar unit";
        QTest::newRow("sesuai") << 4 << "Sesuai harga KPR Bank dari Kavera";
        QTest::newRow("diubah tangan") << 5 << "Harga KPR Bank dari Kavera: Rp 350.000.000";
        QTest::newRow("tanpa cara bayar") << 6 << "Sesuai harga  dari Kavera";
    }
    void catatanHarga()
    {
        QFETCH(int, keadaan);
        QFETCH(QString, catatan);
        Meja m;
        m.item.proyek = proyek();
        if (keadaan != 2)
            m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1")));
        if (keadaan != 6)
            m.item.caraBayar = cara(QStringLiteral("42"), QStringLiteral("KPR Bank"));
        HargaUnit h;
        h.harga = 350000000;
        // The list price of 350,000,000 replaces the unit's 300,000,000, so it has to be applied
        // after the unit is picked.
        if (keadaan >= 4)
            m.item.terapkanHarga(h, {});
        // Set after the list is applied, so the field holds 340,000,000 against a list price of
        // 350,000,000 and the note has to quote the list.
        if (keadaan == 5)
            m.item.hargaStandar.setTeks(QStringLiteral("340.000.000"));
        m.item.memuatHarga = keadaan == 0;
        // State 0 carries the error as well as the loading flag, which proves that the loading
        // note takes precedence over the failure note.
        if (keadaan <= 1)
            m.item.galatHarga = QStringLiteral("Harga unit tidak ditemukan.");
        // Checks the text rule on its own before any widget exists; the lines below then check
        // that the built form displays that same text.
        QCOMPARE(TabPenjualan::catatanHarga(m.item), catatan);
        m.bangun();
        QVERIFY(teksTampil(m.isian("hargaStandar")).contains(catatan));
    }

    // The price panel's header: a progress circle while loading, the retry button after a
    // failure (which loads again), nothing otherwise; a unit without price keeps the field empty.
    void indikatorHarga()
    {
        Meja m;
        m.item.proyek = proyek();
        // A price of 0 stands for no price: the field must stay empty, not show "0", so that the
        // required check further down can fail.
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1"), 0));
        m.item.memuatHarga = true;
        m.bangun();
        auto *putar = m.view->findChild<IndikatorPutar *>(QStringLiteral("memuatHarga"));
        auto *ulang = m.view->findChild<IkonBulat *>(QStringLiteral("ambilUlangHarga"));
        QVERIFY(putar->isVisibleTo(m.view.get()));
        QVERIFY(!ulang->isVisibleTo(m.view.get()));

        m.item.memuatHarga = false;
        m.item.galatHarga = QStringLiteral("Harga unit tidak ditemukan.");
        m.segarkan();
        QVERIFY(!putar->isVisibleTo(m.view.get()));
        QVERIFY(ulang->isVisibleTo(m.view.get()));
        QCOMPARE(ulang->toolTip(), QStringLiteral("Ambil ulang harga"));
        QCOMPARE(m.teksDi("hargaStandar"), QString());
        QVERIFY(!m.isian("hargaStandar")->validasi());
        QCOMPARE(m.isian("hargaStandar")->galat(), QStringLiteral("Wajib diisi"));
        // The button goes through ctx.muatHarga. The callback here only counts, so the error
        // remains until the test clears it and refreshes.
        ulang->klik();
        QCOMPARE(m.muatHarga, 1);

        m.item.galatHarga.reset();
        m.segarkan();
        QVERIFY(!putar->isVisibleTo(m.view.get()));
        QVERIFY(!ulang->isVisibleTo(m.view.get()));
    }

    // A down payment above the price says so under its field at once, before any send; the
    // amount field refuses more than 15 digits and says that too.
    void uangMukaMelebihiHarga()
    {
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1"), 450000000));
        m.bangun();
        QVERIFY(!m.ctx.tampilMasalah);
        // The digits beyond the fifteenth are dropped. The amount left is also far above the price
        // of 450,000,000, so the digit message must win over "Melebihi total".
        m.ketik("uangMuka", QStringLiteral("99999999999999999"));
        QCOMPARE(m.teksDi("uangMuka"), QStringLiteral("999.999.999.999.999"));
        QCOMPARE(m.isian("uangMuka")->galat(), QStringLiteral("Nominal paling banyak 15 digit"));
        m.ketik("uangMuka", QStringLiteral("450000001"));
        QCOMPARE(m.isian("uangMuka")->galat(), QStringLiteral("Melebihi total"));
        QVERIFY(m.item.masalah().value(TabForm::penjualan).contains(u"Uang muka melebihi total harga jual"));
        // Exact amounts on the way: the remainders are what the prices say, to the rupiah.
        QCOMPARE(m.baris("sisaAngsuran")->jumlah(), -1);
        m.ketik("uangMuka", QStringLiteral("45000000"));
        QCOMPARE(m.isian("uangMuka")->galat(), std::nullopt);
        QCOMPARE(m.item.umPersen.teks(), QStringLiteral("10"));
    }

    // While the price list loads, the totals show no figure made of half-set values; once it
    // is in, they show the sale's amounts again at once.
    void totalSaatHargaDimuat()
    {
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1"), 450000000));
        m.item.memuatHarga = true;
        m.bangun();
        // The rows hide their figures although the unit's price is already in the item, because
        // price, VAT and fee belong together only once the list has arrived.
        for (const char *nama : {"subtotal", "total", "sisaUm", "sisaAngsuran", "sisaBayar"})
            QVERIFY2(m.baris(nama)->angka()->teks() == QStringLiteral("Rp …"), nama);
        m.item.memuatHarga = false;
        m.item.hargaStandar.setTeks(QStringLiteral("460.000.000"));
        m.segarkan();
        // Compared without waiting, so the text must hold the final amount straight after the
        // refresh even if the display is animated.
        QCOMPARE(m.baris("total")->angka()->teks(), QStringLiteral("Rp 460.000.000"));
        QCOMPARE(m.baris("sisaBayar")->angka()->teks(), QStringLiteral("Rp 460.000.000"));
    }

    // While the sale is sent nothing can be changed; a failed send opens it again.
    void terkunciSaatDikirim()
    {
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1")));
        m.item.caraBayar = cara(QStringLiteral("42"), QStringLiteral("KPR Bank"));
        // Other costs together with the mortgage way make the biayaLainKeUm box visible, so its
        // lock can be checked too.
        m.item.biayaLain.setTeks(QStringLiteral("5.000.000"));
        m.bangun();
        const QStringList kontrol{"saklarPpn", "statusBookingFee", "biayaLainKeUm"};
        // Compares the lock state of the visible fields, the other controls and the unit field. A
        // failed QVERIFY2 returns from this lambda only: the test is marked as failed, but the
        // steps after the call still run.
        auto cek = [&](bool kunci) {
            for (IsianForm *f : m.view->findChildren<IsianForm *>())
                if (f->isVisibleTo(m.view.get()))
                    QVERIFY2(f->terkunci() == kunci, qPrintable(f->objectName()));
            for (const QString &n : kontrol)
                QVERIFY2(m.w(n.toLatin1().constData())->isEnabled() == !kunci, qPrintable(n));
            QCOMPARE(m.view->fieldUnit()->isEnabled(), !kunci);
            QCOMPARE(m.view->unitBisaDibuka(), !kunci);
        };
        cek(false);
        m.item.status = KirimStatus::sending;
        m.segarkan();
        cek(true);
        QCOMPARE(m.teksDi("biayaLain"), QStringLiteral("5.000.000"));
        // The click must reach neither the item nor the host: VAT stays off and the change count
        // stays 0, as the earlier changes were made directly on the item.
        m.klik("saklarPpn");
        QVERIFY(!m.item.ppnAktif);
        QCOMPARE(m.berubah, 0);
        m.item.status = KirimStatus::failed;
        m.segarkan();
        cek(false);
        // A sent sale stays locked; of the two end states only the failed one opens the form
        // again.
        m.item.status = KirimStatus::success;
        m.segarkan();
        cek(true);
    }

    // An existing booking: unit and payment way stay as they are, the prices stay editable.
    void modeUbah()
    {
        // Declared before Meja so that it outlives the view, which refers to it through
        // ctx.master. The other tests with a MasterData keep the same order.
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        kavera->server.jawab(kJalurCaraBayar, jawaban(kCaraBayar));
        Meja m(&md);
        // A booking id is what turns the form into edit mode.
        m.item.bookId = QStringLiteral("77");
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1")));
        m.item.caraBayar = cara(QStringLiteral("6"), QStringLiteral("Tunai Keras"));
        m.bangun();
        // The payment field is also disabled while its list loads, so without this wait the check
        // below could pass for the wrong reason.
        QTRY_VERIFY(!m.view->memuatCaraBayar());
        QCOMPARE(m.view->fieldUnit()->nilai(), QStringLiteral("A1  ·  Melati  ·  36/72"));
        QVERIFY(!m.view->fieldUnit()->isEnabled());
        QCOMPARE(m.view->fieldCaraBayar()->nilai(), QStringLiteral("Tunai Keras"));
        QVERIFY(!m.view->fieldCaraBayar()->isEnabled());
        // Calls the method directly, past the disabled field, to show that the choice is refused
        // there as well and not just by the widget.
        m.view->pilihCaraBayar(QStringLiteral("42"));
        QVERIFY(m.caraDipilih.isEmpty());
        QVERIFY(!m.isian("hargaStandar")->terkunci());
        QVERIFY(m.w("saklarPpn")->isEnabled());
        m.ketik("tambahan", QStringLiteral("5000000"));
        QCOMPARE(m.item.nomTambahan(), 5000000);
    }

    // The payment ways of the project: unsupported ones are listed and cannot be picked, the
    // way already chosen does nothing, another one goes to the host; loading and failure notes.
    void caraBayar()
    {
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        // The 150 ms delay leaves time to see the loading note and the disabled field before the
        // list arrives.
        kavera->server.jawab(kJalurCaraBayar, jawaban(kCaraBayar, 150));
        Meja m(&md);
        m.item.proyek = proyek();
        m.bangun();
        QCOMPARE(m.view->catatanCaraBayar(), QStringLiteral("Memuat cara bayar…"));
        QVERIFY(!m.view->fieldCaraBayar()->isEnabled());
        QTRY_VERIFY(!m.view->memuatCaraBayar());
        QCOMPARE(m.view->catatanCaraBayar(), QString());
        QVERIFY(m.view->fieldCaraBayar()->isEnabled());
        QStringList label;
        for (const EntriMenu &e : m.view->entriCaraBayar())
            label << e.label;
        // Way 43 is missing because it belongs to project 2, and the unsupported way carries its
        // reason in the label.
        QCOMPARE(label, (QStringList{"KPR Bank", "Tunai Keras", "Tukar Tambah  (belum didukung)"}));

        // through the drop-down
        QTest::mouseClick(m.view->fieldCaraBayar(), Qt::LeftButton);
        MenuPil *menu = nullptr;
        QTRY_VERIFY((menu = MenuPil::terbuka(m.view.get())) != nullptr);
        // The menu accepts the entry and closes, but the host hears nothing: the refusal happens
        // in the tab.
        QVERIFY(menu->pilih(QStringLiteral("99")));
        QVERIFY(m.caraDipilih.isEmpty());
        // Wait until the first menu is gone; otherwise the next lookup could return the closing
        // menu instead of the new one.
        QTRY_VERIFY(MenuPil::terbuka(m.view.get()) == nullptr);
        QTest::mouseClick(m.view->fieldCaraBayar(), Qt::LeftButton);
        QTRY_VERIFY((menu = MenuPil::terbuka(m.view.get())) != nullptr);
        QVERIFY(menu->pilih(QStringLiteral("42")));
        QCOMPARE(m.caraDipilih.size(), 1);
        // The value appears because the host callback stored the way in the item and refreshed the
        // view.
        QCOMPARE(m.view->fieldCaraBayar()->nilai(), QStringLiteral("KPR Bank"));

        m.view->pilihCaraBayar(QStringLiteral("42"));
        QCOMPARE(m.caraDipilih.size(), 1);
        m.view->pilihCaraBayar(QStringLiteral("6"));
        QCOMPARE(m.caraDipilih.size(), 2);

        // another project lists its own ways
        m.item.gantiProyek(proyek(QStringLiteral("2")));
        m.segarkan();
        QTRY_COMPARE(m.view->daftarCaraBayar().size(), 1);
        QCOMPARE(m.view->daftarCaraBayar().first().id, QStringLiteral("43"));
        QCOMPARE(m.view->fieldCaraBayar()->nilai(), std::nullopt);
        // The answer covers every project and is filtered on the client, so switching projects
        // must not send a second request.
        QCOMPARE(kavera->server.jumlah(kJalurCaraBayar), 1);
    }

    void caraBayarGagal()
    {
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        // The server answers normally but reports status false, so the failure has to be taken
        // from the body and its message carried into the note.
        kavera->server.jawab(kJalurCaraBayar, jawaban("{'status':false,'message':'Server sibuk'}"));
        Meja m(&md);
        m.item.proyek = proyek();
        m.bangun();
        QTRY_VERIFY(!m.view->memuatCaraBayar());
        QVERIFY2(m.view->catatanCaraBayar().startsWith(QStringLiteral("Gagal memuat: ")),
                 qPrintable(m.view->catatanCaraBayar()));
        QVERIFY(m.view->catatanCaraBayar().contains(QStringLiteral("Server sibuk")));
        QVERIFY(!m.view->fieldCaraBayar()->isEnabled());
        QVERIFY(m.view->daftarCaraBayar().isEmpty());
        // The note is not inside the field itself, so the search starts from the field's parent.
        QVERIFY(teksTampil(m.view->fieldCaraBayar()->parentWidget()).contains(m.view->catatanCaraBayar()));
    }

    // The unit picker marks the units of the other sales of the batch; a picked unit goes to
    // the host and the card shows it.
    void unitTerpakaiSaleLain()
    {
        MasterData md(std::make_shared<KaveraApi>(sesiKasir()));
        kavera->server.jawab(kJalurCaraBayar, jawaban(kCaraBayar));
        kavera->server.jawab(kJalurUnit,
                             jawaban("{'status':true,'daftarView':["
                                     "{'sprop_id':'u1','prj_id':'1','sprop_blok':'A1','sprop_cluster':'Melati',"
                                     "'sprop_type':'36/72','prop_hrg_std':'300000000'},"
                                     "{'sprop_id':'u2','prj_id':'1','sprop_blok':'A2','sprop_cluster':'Melati',"
                                     "'sprop_type':'36/72','prop_hrg_std':'310000000'}]}"));
        kavera->server.jawab(kJalurTag, jawaban("{'status':true,'tag':[]}"));
        Meja m(&md);
        // Keyed by unit id: u2 counts as used by another sale, and its row in the picker must be
        // disabled while u1 stays selectable.
        m.dipakai.insert(QStringLiteral("u2"), 2);
        m.item.proyek = proyek();
        m.bangun();
        QVERIFY(m.view->fieldUnit()->isEnabled());

        // The coroutine runs until it waits for the user's choice. The task is kept so the test
        // can act on the open picker and then wait for the rest.
        QCoro::Task<void> tugas = m.view->bukaPickerUnit();
        PickerUnit *p = nullptr;
        QTRY_VERIFY((p = m.view->findChild<PickerUnit *>()) != nullptr);
        QTRY_VERIFY(p->termuat());
        const QList<QWidget *> b = p->baris();
        QCOMPARE(b.size(), 2);
        QVERIFY(b[0]->isEnabled());
        QVERIFY(!b[1]->isEnabled());

        // Stands for the user's click on the first row, u1; the waiting coroutine resumes with
        // that unit and passes it to the host.
        Q_EMIT p->dipilih(p->tampil().at(0));
        // The pick reaches the item only when the task has finished, so the checks below must come
        // after this.
        uji::tunggu(std::move(tugas));
        QCOMPARE(m.unitDipilih.size(), 1);
        QCOMPARE(m.unitDipilih.first().id, QStringLiteral("u1"));
        QCOMPARE(m.view->fieldUnit()->nilai(), QStringLiteral("A1  ·  Melati  ·  36/72"));
        QVERIFY(m.view->kartuUnit() != nullptr);
        // The price came as a string in the unit answer and reached the field through the host's
        // pilihUnit.
        QCOMPARE(m.teksDi("hargaStandar"), QStringLiteral("300.000.000"));
    }

    // Booking fee included above the down payment: negative remainder in the danger colour and
    // the field's check; "Tidak termasuk" clears both.
    void bookingFeeMelebihiUangMuka()
    {
        Meja m;
        m.ctx.tampilMasalah = true;
        m.item.hargaStandar.setTeks(QStringLiteral("300.000.000"));
        m.item.uangMuka.setTeks(QStringLiteral("5.000.000"));
        m.item.bookingFee.setTeks(QStringLiteral("8.000.000"));
        m.bangun();
        // 5,000,000 minus a fee of 8,000,000 gives -3,000,000, shown with its sign instead of
        // being cut to 0.
        QCOMPARE(m.baris("sisaUm")->jumlah(), -3000000);
        QCOMPARE(m.baris("sisaUm")->angka()->teks(), QStringLiteral("Rp -3.000.000"));
        QCOMPARE(m.isian("bookingFee")->galat(), QStringLiteral("Melebihi uang muka"));
        QVERIFY(
            teksTampil(m.isian("bookingFee")).contains(QStringLiteral("Menjadi termin 0 dan mengurangi uang muka")));
        QVERIFY(adaWarna(m.baris("sisaUm")->angka(), Tok::aktif().bahaya));

        QWidget *seg = m.w("statusBookingFee");
        // Three quarters across lands in the right-hand segment, "Tidak termasuk"; a click in the
        // middle would fall on the border between the two.
        QTest::mouseClick(seg, Qt::LeftButton, {}, QPoint(seg->width() * 3 / 4, seg->height() / 2));
        QVERIFY(!m.item.bookingFeeTermasuk);
        QCOMPARE(m.berubah, 1);
        // The fee no longer counts against the down payment, so the full 5,000,000 remains and the
        // danger colour goes away.
        QCOMPARE(m.baris("sisaUm")->jumlah(), 5000000);
        QVERIFY(!adaWarna(m.baris("sisaUm")->angka(), Tok::aktif().bahaya));
        QCOMPARE(m.isian("bookingFee")->galat(), std::nullopt);
        QVERIFY(
            teksTampil(m.isian("bookingFee")).contains(QStringLiteral("Dibayar terpisah, tidak masuk jadwal bayar")));
        QCOMPARE(m.baris("sisaBayar")->jumlah(), 300000000);

        // the same segment again changes nothing
        QTest::mouseClick(seg, Qt::LeftButton, {}, QPoint(seg->width() * 3 / 4, seg->height() / 2));
        // Choosing the active segment again must not report a change, or the form would refresh
        // for nothing.
        QCOMPARE(m.berubah, 1);
    }

    // A mortgage sale with other costs: the check box line, the note under the down payment and
    // the loan ceiling follow the box.
    void kprBiayaLain()
    {
        Meja m;
        m.item.caraBayar = cara(QStringLiteral("42"), QStringLiteral("KPR Bank"));
        m.item.hargaStandar.setTeks(QStringLiteral("300.000.000"));
        m.item.uangMuka.setTeks(QStringLiteral("30.000.000"));
        m.bangun();
        QWidget *centang = m.w("biayaLainKeUm");
        // The box needs both a mortgage way and other costs above 0, and no costs have been
        // entered yet.
        QVERIFY(!centang->isVisibleTo(m.view.get()));
        QCOMPARE(m.baris("sisaAngsuran")->findChild<TeksTema *>()->teks(),
                 QStringLiteral("Sisa Angsuran (Plafon KPR)"));

        m.ketik("biayaLain", QStringLiteral("5000000"));
        QVERIFY(centang->isVisibleTo(m.view.get()));
        QStringList t = teksTampil(centang);
        QVERIFY(t.contains(QStringLiteral("Biaya lain Rp 5.000.000 dibayar bersama uang muka")));
        // The ceiling is the price less the down payment, 300,000,000 - 30,000,000 = 270,000,000.
        // With the box ticked the 5,000,000 goes into the down payment, 35,000,000 in all.
        QVERIFY(t.contains(QStringLiteral("Tidak ikut plafon KPR — plafon Rp 270.000.000")));
        QVERIFY(teksTampil(m.isian("uangMuka"))
                    .contains(QStringLiteral("+ biaya lain Rp 5.000.000 = uang muka Rp 35.000.000 (biaya lain "
                                             "tidak ikut plafon KPR)")));

        QTest::mouseClick(centang, Qt::LeftButton);
        QVERIFY(!m.item.biayaLainKeUm);
        t = teksTampil(centang);
        QVERIFY(t.contains(QStringLiteral("Ikut plafon KPR — plafon Rp 275.000.000")));
        // Unticked, the costs move into the loan: 270,000,000 + 5,000,000 = 275,000,000.
        QCOMPARE(m.baris("sisaAngsuran")->jumlah(), 275000000);
        // The texts are joined so that a fragment can be searched for; contains on the list itself
        // would match whole entries only.
        QVERIFY(!teksTampil(m.isian("uangMuka")).join(u'|').contains(QStringLiteral("+ biaya lain")));

        // other ways: no check box, plain labels
        m.item.caraBayar = cara(QStringLiteral("6"), QStringLiteral("Tunai Keras"));
        m.segarkan();
        // The costs are still in the item; it is the change of payment way alone that hides the
        // box.
        QVERIFY(!centang->isVisibleTo(m.view.get()));
        QCOMPARE(m.baris("sisaAngsuran")->findChild<TeksTema *>()->teks(), QStringLiteral("Sisa Angsuran"));
    }

    // The narrow layout: the panels stand one under the other and the booking-fee segment
    // reads "Termasuk".
    void jendelaSempit()
    {
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("A1")));
        m.bangun(600);
        QWidget *harga = m.w("panelHarga");
        QWidget *um = m.w("panelUangMuka");
        // The cards themselves stand 16 apart (their widgets overlap by the shadows' room).
        auto kartu = [](QWidget *w) {
            auto *k = qobject_cast<Kartu *>(w);
            return k->rectKartu().translated(k->pos()).toRect();
        };
        // QRect's bottom is the last row inside, hence the + 1 before the gap of 16: a card with
        // its top at 0 and a height of 100 ends at 99, and the next starts at 116. The layout
        // settles through the event loop, so the check retries.
        QTRY_COMPARE(kartu(um).top(), kartu(harga).bottom() + 1 + 16);
        QCOMPARE(um->width(), harga->width());
        m.view->resize(1280, 1100);
        QTRY_COMPARE(um->y(), harga->y());
        QCOMPARE(kartu(um).left(), kartu(harga).right() + 1 + 16);
        QCOMPARE(um->width(), harga->width());
    }

    // In a tab narrower than its two cards need side by side (a wide window with the cart
    // beside the form) the cards stack, and the labels beside the amounts are shown whole.
    void labelUtuhDiTabSempit()
    {
        Meja m;
        m.item.proyek = proyek();
        m.item.pilihUnit(unit(QStringLiteral("u1"), QStringLiteral("F-06")));
        m.item.hargaStandar.setTeks(QStringLiteral("460.000.000"));
        m.item.bookingFee.setTeks(QStringLiteral("10.000.000"));
        m.item.ppnAktif = true;
        // Texts and the VAT flag were set directly on the item, so the derived values have to be
        // brought up to date before the view is built.
        m.item.hitungUlangPersen();
        m.bangun(760);
        m.segarkan();
        // Takes the full height the stacked cards need at this width, so that no row is squeezed
        // when the texts are recorded.
        m.view->resize(760, m.view->heightForWidth(760));
        // Recording in the middle of an animation could catch texts that are still moving or
        // changing.
        QVERIFY(uji::tungguGerakDiam(m.view.get()));
        QStringList runs;
        for (const uji::TeksTerlukis &r : uji::rangkaianTeks(uji::rekamTeks(m.view.get())))
            runs.append(r.teks);
        // A label may be painted in several runs, so the runs are joined with spaces and the label
        // is looked for in the whole.
        const QString semua = runs.join(QLatin1Char(' '));
        for (const QString &label :
             {QStringLiteral("PPN"), QStringLiteral("Sisa Uang Muka"), QStringLiteral("Nilai Sisa yang Harus Dibayar"),
              QStringLiteral("Uang Muka & Booking Fee")})
            QVERIFY2(semua.contains(label), qPrintable(label + QStringLiteral(" not whole in: ") + semua));
        // Matches a run consisting of the ellipsis alone; a label that was cut within its run is
        // caught by the loop above.
        QVERIFY(!runs.contains(QString(QChar(0x2026))));
    }

    // Pictures for a look by eye (LOTWISE_GAMBAR = folder).
    void gambar()
    {
        const QString folder = uji::folderGambar();
        if (folder.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            // Set before the view is built, so that the widgets are created under the theme being
            // pictured.
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                Meja m;
                m.item.proyek = proyek();
                Unit u = unit(QStringLiteral("u1"), QStringLiteral("C-12"));
                u.tags = {UnitTag{QStringLiteral("2"), QStringLiteral("Hook"), QStringLiteral("#E67E22")},
                          UnitTag{QStringLiteral("3"), QStringLiteral("Promo"), QStringLiteral("#2E86DE")}};
                m.item.pilihUnit(u);
                m.item.caraBayar = cara(QStringLiteral("42"), QStringLiteral("KPR Bank"));
                HargaUnit h;
                h.harga = 300000000;
                h.bookingFee = 5000000;
                h.ppn = 11;
                m.item.terapkanHarga(h, {});
                // A price other than the list's 300,000,000 makes the picture show the note that
                // quotes the list price.
                m.item.hargaStandar.setTeks(QStringLiteral("310.000.000"));
                m.item.diskonPersen.setTeks(QStringLiteral("5"));
                m.item.biayaLain.setTeks(QStringLiteral("2.500.000"));
                m.item.umPersen.setTeks(QStringLiteral("10"));
                // Run after the last text is set, so the amounts follow from the final price and
                // percents: 5 % of 310,000,000 is a discount of 15,500,000.
                m.item.hitungUlangPersen();
                m.bangun(lebar);
                m.view->resize(lebar, m.view->sizeHint().height());
                QVERIFY(uji::tungguGerakDiam(m.view.get()));
                const QString nama = QStringLiteral("%1/tab_penjualan_%2_%3.png")
                                         .arg(folder, QString::number(lebar),
                                              gelap ? QStringLiteral("gelap") : QStringLiteral("terang"));
                // Names look like tab_penjualan_600_gelap.png. Saving fails, and with it the test,
                // if the folder does not exist.
                QVERIFY(m.view->grab().save(nama));
                // The wide layout gets a second picture of the locked form with a failed price
                // load, from the same view after a refresh.
                if (lebar == 1280) {
                    m.item.galatHarga = QStringLiteral("Harga unit tidak ditemukan.");
                    m.item.status = KirimStatus::sending;
                    m.segarkan();
                    QVERIFY(uji::tungguGerakDiam(m.view.get()));
                    QVERIFY(m.view->grab().save(
                        QStringLiteral("%1/tab_penjualan_terkunci_%2.png")
                            .arg(folder, gelap ? QStringLiteral("gelap") : QStringLiteral("terang"))));
                }
            }
        }
    }
};

QTEST_MAIN(TabPenjualanTest)
#include "tab_penjualan_test.moc"
