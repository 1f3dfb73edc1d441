/*
 * Drives the customer step of the sale form as a user would, against a test server with canned
 * JSON, and checks both the widgets and the sale they edit. A `Meja` stands in for the surrounding
 * form: it owns the sale and the lookups, hands them to the step through `ctx()`, and refreshes
 * the step whenever it reports a change. Values set directly on the sale reach the widgets through
 * `segarkan()`, while typing and clicking go the other way, from widget to sale. `buat()` has to
 * run before anything that looks up a widget. The server is rebuilt for each test row, so request
 * counts and replaced answers never carry over.
 */
#include <memory>

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "gerak_uji.h"
#include "ikon.h"
#include "screens/penjualan/penjualan_form_view.h"
#include "screens/penjualan/tab_konsumen.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/master_data.h"
#include "kavera_uji.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "widgets/form_parts.h"
#include "widgets/pickers.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using namespace lotwise::penjualan;
using lotwise::uji::sesiKasir;
using lotwise::uji::JawabanUji;

namespace {

// JSON written with ' for " (plain literals keep moc happy).
JawabanUji jawaban(const char *teks)
{
    // Every single quote is turned into a double quote, so `{'status':true}` is sent as
    // `{"status":true}`. A value therefore cannot contain an apostrophe: it would end the JSON
    // string early.
    return JawabanUji::json(QByteArray(teks).replace('\'', '"'));
}

// The paths serve two ends: `init()` registers the canned answers under them, and tests count the
// requests that reached the customer path.
const QByteArray kJalurKonsumen = "/api/Ctrl_11800_list/list_customer";
const QByteArray kJalurMarketing = "/api/Ctrl_11800_list/list_marketing";
const QByteArray kJalurGrup = "/api/Ctrl_20302_marketing/listMarkGroup";
const QByteArray kJalurKaryawan = "/api/Karyawan/getAll";

// Rina has no mobile number but a telephone number; Yudi shares her identity number and comes
// after her; Budi's identity number has 9 characters, Citra's 10 with letters.
const char *kKonsumen =
    "{'status':true,'daftarcustomer':["
    "{'cus_id':'5','cus_kd':'K-005','cus_nm':'Rina Wulandari','cus_identitas':'3201010101900001',"
    "'cus_hp':'','cus_telp':'0221234567','cus_mail':'rina@contoh.id','cus_alm':'Jl. Melati 5 Bandung',"
    "'cus_npwp':'0912','cus_profesi':'Profesional','cus_profesi_desc':'Dokter','cus_alm_surat':''},"
    "{'cus_id':'6','cus_kd':'K-006','cus_nm':'Budi Santoso','cus_identitas':'123456789','cus_hp':'0812',"
    "'cus_alm':'Jl. Kenanga'},"
    "{'cus_id':'7','cus_kd':'K-007','cus_nm':'Citra Ayu','cus_identitas':'AB12345678','cus_hp':'0813'},"
    "{'cus_id':'9','cus_kd':'K-009','cus_nm':'Yudi','cus_identitas':'3201010101900001','cus_hp':'0819'}]}";

// The three rows cover the forms a supervisor can take: a real id with a name, the id "0", and an
// empty id. Tono also has no group, which changes how his name is shown in the field. Dedi's id 13
// must stay the same as in `kKaryawan`, as the coordinator tests join the two lists on it.
const char *kMarketing = "{'status':true,'daftarMarketing':["
                         "{'kry_id':'1','kry_nm':'Rina','kry_group':'A','kry_atasan':'13','atasan_nm':'Dedi'},"
                         "{'kry_id':'2','kry_nm':'Sari','kry_group':'B','kry_atasan':'0','atasan_nm':''},"
                         "{'kry_id':'3','kry_nm':'Tono','kry_group':'','kry_atasan':'','atasan_nm':''}]}";

// Has to name the same groups as `kMarketing`; the marketing picker is expected to offer exactly A
// and B, in this order.
const char *kGrup = "{'status':true,'list_data':[{'market_grp':'A'},{'market_grp':'B'}]}";

// Eka is deliberately ahead of Dedi here: the coordinator picker must show Dedi first because he
// supervises somebody in `kMarketing`, and a list already in that order would prove nothing.
const char *kKaryawan = "{'status':true,'list_data':["
                        "{'kry_id':'14','kry_nm':'Eka','jab_nm':'Koordinator Marketing'},"
                        "{'kry_id':'13','kry_nm':'Dedi','jab_nm':'Koordinator Marketing'}]}";

// The smallest project that switches the lookups on. A sale without one keeps the search button
// and both pickers disabled.
Proyek griya()
{
    Proyek p;
    p.id = QStringLiteral("7");
    p.nama = QStringLiteral("Griya Asri");
    return p;
}

// The screen's side of one sale: the sale, the lookups and the refresh, with the step view in a
// scrolling window as the form shows it.
struct Meja {
    // The fixed date keeps the sale the same whatever day the tests run.
    PenjualanInput item{QDate(2026, 12, 1)};
    MasterData md{std::make_shared<KaveraApi>(sesiKasir())};
    bool tampilMasalah = false;
    // Counts how often the step reported a change. Tests compare it with exact numbers, so calling
    // `segarkan()` directly must not raise it.
    int berubah = 0;
    // Declared after `item` and `md` so that it is destroyed before them: the step inside the
    // window holds pointers to both.
    std::unique_ptr<QWidget> jendela;
    // Both raw pointers are owned by the window through Qt's parent chain and stay null until
    // `buat()` has run.
    QScrollArea *gulir = nullptr;
    TabKonsumen *tab = nullptr;

    // The sale and the lookups go in as pointers, but `tampilMasalah` is copied. Setting the flag
    // later has no effect on the step until `segarkan()` hands over a new context. The callback
    // captures `this`, so a `Meja` must stay at its address while its step lives.
    FormCtx ctx()
    {
        FormCtx c;
        c.item = &item;
        c.master = &md;
        c.tampilMasalah = tampilMasalah;
        // Counts first and then refreshes, as the form would after an edit. The refresh passes a
        // context with a new copy of this callback, so a step that reported a change from within
        // its own refresh would recurse.
        c.berubah = [this] {
            ++berubah;
            segarkan();
        };
        return c;
    }
    void segarkan() { tab->segarkan(ctx()); }

    // The layout has no margins and the scroll area no frame, so `lebar` is the width the step
    // really gets, unless a scroll bar takes some of it. A failing QVERIFY in here leaves only
    // this helper; the calling test is marked as failed but carries on.
    void buat(int lebar = 1280, int tinggi = 900)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(lebar, tinggi);
        auto *v = new QVBoxLayout(jendela.get());
        v->setContentsMargins(0, 0, 0, 0);
        gulir = new QScrollArea(jendela.get());
        gulir->setWidgetResizable(true);
        gulir->setFrameShape(QFrame::NoFrame);
        v->addWidget(gulir);
        // Built without a parent because `setWidget` below takes ownership. `ctx()` runs while
        // `tab` is still null, which is fine as the callback reads `tab` only when it is called.
        tab = new TabKonsumen(ctx());
        gulir->setWidget(tab);
        jendela->show();
        QVERIFY(QTest::qWaitForWindowExposed(jendela.get()));
    }

    // Matches on both the object name and the type, and gives null if either differs. Most callers
    // use the result at once, so a renamed widget shows up as a crash rather than a failed check.
    template <typename T = QWidget> T *cari(const char *nama) const
    {
        return tab->findChild<T *>(QString::fromLatin1(nama));
    }
    IsianForm *isian(const char *nama) const { return cari<IsianForm>(nama); }
    Tombol *tombol(const char *nama) const { return cari<Tombol>(nama); }
    PickerField *picker(const char *nama) const { return cari<PickerField>(nama); }
    // The box exists even when there is nothing to report, so tests ask `isHidden()`. That reads
    // the widget's own hide state, whereas `isVisible()` would also depend on its parents.
    QWidget *kotakNik() const { return cari("konsumen.nikTerdaftar"); }
    QString subjudul() const { return cari<TeksTema>("konsumen.subjudul")->teks(); }

    // Sends real key events, one per character, so input filters and per-key reactions run as they
    // do for a user. Selecting everything first makes the first key replace the old text; an empty
    // `teks` sends no keys and leaves the old text in place.
    void ketik(const char *nama, const QString &teks)
    {
        QLineEdit *e = isian(nama)->lineEdit();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, teks);
    }

    // The open search picker of the window.
    PickerCari *pickerCari() const
    {
        PickerCari *p = nullptr;
        // Polls because the picker may appear only after the event loop has run. The wait's own
        // result is not needed: after two seconds without a picker `p` is still null, and callers
        // check that.
        [[maybe_unused]] const bool ada =
            QTest::qWaitFor([&] { return (p = jendela->findChild<PickerCari *>()) != nullptr; }, 2000);
        return p;
    }
    // Types the query into the open picker and taps the row `baris`.
    bool pilihDiPicker(const QString &query, int baris = 0)
    {
        PickerCari *p = pickerCari();
        if (!p) return false;
        // The query is entered only after the rows have been loaded, so the filter has something
        // to work on.
        if (!QTest::qWaitFor([p] { return p->termuat(); })) return false;
        p->kolomCari()->setText(query);
        // The index counts the rows left after filtering, so `baris` 0 is the first match. The
        // visibility test keeps the click from landing on a row that is not laid out yet. A query
        // with fewer matches ends in a timeout and false.
        if (!QTest::qWaitFor([p, baris] { return p->baris().size() > baris && p->baris().at(baris)->isVisible(); }))
            return false;
        QWidget *b = p->baris().at(baris);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        // True means the picker has closed, not that the sale took the value;
        // `kunciMenolakPilihanYangTerlambat` relies on that difference.
        return QTest::qWaitFor([this] { return !jendela->findChild<PickerCari *>(); });
    }
};

// Mirrors the first customer of `kKonsumen`, with the telephone number already in place of the
// missing mobile number. It lets a test link a sale without opening the picker.
Konsumen rina()
{
    Konsumen k;
    k.id = QStringLiteral("5");
    k.kode = QStringLiteral("K-005");
    k.nama = QStringLiteral("Rina Wulandari");
    k.identitas = QStringLiteral("3201010101900001");
    k.hp = QStringLiteral("0221234567");
    return k;
}

// Flattens the customer fields into one list so that a single comparison covers them all. The
// position carries the meaning: the name comes first and the mailing address last, as the expected
// list in `hubungkanLaluLepas` spells out.
QStringList teksKonsumen(PenjualanInput &s)
{
    QStringList hasil;
    for (TeksIsian *t : s.teksKonsumen())
        hasil << t->teks();
    return hasil;
}

} // namespace

// QtTest runs the private slots in order of declaration. A slot ending in `_data` supplies the
// rows for the slot of the same name, and `init()` and `cleanup()` surround every row, not just
// every test.
class TabKonsumenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;

private slots:
    void initTestCase() { muatFont(); }

    void init()
    {
        // A new server per row starts the request counts at zero, which the exact comparisons with
        // 0 and 1 need, and drops the answers that `nikGagalDimuat` and `saranDeskripsiDariProyek`
        // put in for themselves.
        kavera = std::make_unique<uji::KaveraUji>();
        kavera->server.jawab(kJalurKonsumen, jawaban(kKonsumen));
        kavera->server.jawab(kJalurMarketing, jawaban(kMarketing));
        kavera->server.jawab(kJalurGrup, jawaban(kGrup));
        kavera->server.jawab(kJalurKaryawan, jawaban(kKaryawan));
    }
    // A test's `Meja` is a local and is already gone when this runs, so the server outlives the
    // windows that talk to it.
    void cleanup() { kavera.reset(); }

    void tanpaProyekSemuaPencarianMati()
    {
        Meja m;
        // A registered number is in the sale from the start, so a hidden notice and zero requests
        // can only be due to the missing project.
        m.item.nik.setTeks(QStringLiteral("3201010101900001"));
        m.buat();
        QVERIFY(!m.tombol("konsumen.cari")->isEnabled());
        QVERIFY(!m.picker("konsumen.marketing")->isEnabled());
        QVERIFY(!m.picker("konsumen.koordinator")->isEnabled());
        // The profession choice and the text fields stay usable.
        QVERIFY(m.cari("konsumen.profesi")->isEnabled());
        QVERIFY(!m.isian("konsumen.nama")->terkunci());
        QVERIFY(uji::tungguJaringanSepi()); // a look-up of the number would be on its way by now
        QVERIFY(m.kotakNik()->isHidden());
        QCOMPARE(kavera->server.jumlah(kJalurKonsumen), 0);
        QCOMPARE(m.item.masalah().value(TabForm::konsumen).value(0), QStringLiteral("Pilih proyek"));

        // Choosing the project in the header: the pickers come alive with their own hints.
        m.item.proyek = griya();
        m.segarkan();
        QVERIFY(m.tombol("konsumen.cari")->isEnabled());
        QVERIFY(m.picker("konsumen.marketing")->isEnabled());
        QVERIFY(m.picker("konsumen.koordinator")->isEnabled());
        // The number was never typed again: the refresh that brought the project must start the
        // look-up on its own.
        QTRY_VERIFY(!m.kotakNik()->isHidden());
    }

    void pencarianKonsumen_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("nama");
        // The search text is name, identity number, mobile number, code and address.
        QTest::newRow("nama") << "rina" << QStringList{"Rina Wulandari"};
        // Rows from here on show how the words are matched. Letter case is ignored, so "k-006"
        // finds K-006, and "kenanga budi" finds Budi although one word comes from his address, the
        // other from his name, and they are in reverse order. A shared identity number yields both
        // holders in list order.
        QTest::newRow("kode") << "k-006" << QStringList{"Budi Santoso"};
        QTest::newRow("telepon sebagai hp") << "0221234567" << QStringList{"Rina Wulandari"};
        QTest::newRow("alamat dan nama") << "kenanga budi" << QStringList{"Budi Santoso"};
        QTest::newRow("nik huruf kecil") << "ab12345678" << QStringList{"Citra Ayu"};
        QTest::newRow("nik ganda") << "3201010101900001" << QStringList{"Rina Wulandari", "Yudi"};
    }
    void pencarianKonsumen()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, nama);
        Meja m;
        m.item.proyek = griya();
        m.buat();
        m.tombol("konsumen.cari")->klik();
        PickerCari *p = m.pickerCari();
        QVERIFY(p);
        QTRY_VERIFY(p->termuat());
        // The rows are read right after this without waiting, so the picker has to filter
        // synchronously when the text changes.
        p->kolomCari()->setText(query);
        QStringList tampil;
        for (QWidget *b : p->baris()) {
            const QList<TeksTema *> t = b->findChildren<TeksTema *>();
            // The first text in a row is taken to be the customer's name. A row without any text
            // adds an empty string, which then shows up as a difference in the comparison.
            tampil << (t.isEmpty() ? QString() : t.first()->teks());
        }
        QCOMPARE(tampil, nama);
    }

    void hubungkanLaluLepas()
    {
        Meja m;
        m.item.proyek = griya();
        // Old values go into a field the customer record fills and into one it leaves empty.
        // Linking has to replace the first and clear the second; keeping "Jl. Lama 1" would mix
        // two people's data.
        m.item.nama.setTeks(QStringLiteral("ketikan lama"));
        m.item.alamatSurat.setTeks(QStringLiteral("Jl. Lama 1"));
        m.buat();
        QCOMPARE(m.subjudul(), QStringLiteral("Isi manual atau cari yang sudah terdaftar"));
        QVERIFY(m.tombol("konsumen.lepas")->isHidden());

        m.tombol("konsumen.cari")->klik();
        // "melati" occurs only in Rina's address, so the first row is sure to be hers.
        QVERIFY(m.pilihDiPicker(QStringLiteral("melati")));
        QCOMPARE(m.item.konsumenId, QStringLiteral("5"));
        QCOMPARE(m.item.konsumenKode, QStringLiteral("K-005"));
        // Every customer field overwritten, empty ones too; the telephone stands in for the
        // missing mobile number.
        const QStringList harap{"Rina Wulandari", "3201010101900001", "0221234567",           "0912", "rina@contoh.id",
                                "Profesional",    "Dokter",           "Jl. Melati 5 Bandung", ""};
        QCOMPARE(teksKonsumen(m.item), harap);
        QCOMPARE(m.isian("konsumen.hp")->lineEdit()->text(), QStringLiteral("0221234567"));
        QVERIFY(m.berubah >= 1);
        QCOMPARE(m.subjudul(), QStringLiteral("Konsumen terdaftar · K-005"));
        QVERIFY(!m.tombol("konsumen.lepas")->isHidden());
        QVERIFY(m.tombol("konsumen.lepas")->isEnabled());
        QVERIFY(m.tombol("konsumen.cari")->isHidden());
        QCOMPARE(m.tab->profesiTerpilih(), std::optional<QString>(QStringLiteral("Profesional")));
        // A linked sale shows no notice for its own identity number.
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(m.kotakNik()->isHidden());

        // Unlinking keeps every typed value.
        m.ketik("konsumen.nama", QStringLiteral("Rina W."));
        m.tombol("konsumen.lepas")->klik();
        QVERIFY(m.item.konsumenId.isEmpty());
        QVERIFY(m.item.konsumenKode.isEmpty());
        // Only the name differs from the linked state: unlinking drops the id and the code but
        // must not restore the customer's name or empty the other fields.
        QStringList diketik = harap;
        diketik[0] = QStringLiteral("Rina W.");
        QCOMPARE(teksKonsumen(m.item), diketik);
        QCOMPARE(m.subjudul(), QStringLiteral("Isi manual atau cari yang sudah terdaftar"));
        QVERIFY(m.tombol("konsumen.lepas")->isHidden());
        QVERIFY(!m.tombol("konsumen.cari")->isHidden());
        // Now unlinked, its identity number is a registered one again.
        QTRY_VERIFY(!m.kotakNik()->isHidden());
    }

    void pencarianDitutupTidakMengubah()
    {
        Meja m;
        m.item.proyek = griya();
        m.item.nama.setTeks(QStringLiteral("Ani"));
        m.buat();
        m.tombol("konsumen.cari")->klik();
        PickerCari *p = m.pickerCari();
        QVERIFY(p);
        // Emits the picker's close signal directly, the way out that brings no choice. Neither the
        // sale nor the change counter may move.
        Q_EMIT p->tutup();
        QTRY_VERIFY(!m.jendela->findChild<PickerCari *>());
        QVERIFY(m.item.konsumenId.isEmpty());
        QCOMPARE(m.item.nama.teks(), QStringLiteral("Ani"));
        QCOMPARE(m.berubah, 0);
    }

    void modeUbahTidakBisaLepas()
    {
        Meja m;
        m.item.proyek = griya();
        // A booking id makes this an edit of an existing sale. The unlink button is then shown but
        // disabled, and calling `klik()` on it must leave the customer linked.
        m.item.bookId = QStringLiteral("881");
        m.item.pilihKonsumen(rina());
        m.buat();
        Tombol *lepas = m.tombol("konsumen.lepas");
        QVERIFY(!lepas->isHidden());
        QVERIFY(!lepas->isEnabled());
        lepas->klik();
        QCOMPARE(m.item.konsumenId, QStringLiteral("5"));
        // The rest of the step is editable as usual.
        QVERIFY(!m.isian("konsumen.nama")->terkunci());
        QVERIFY(m.picker("konsumen.marketing")->isEnabled());
    }

    void nikTerdaftar_data()
    {
        // The rule behind the rows: trim the ends, require at least 10 characters, then compare
        // exactly. " 123456789  " has 12 characters as typed but 9 after trimming, so it gives no
        // notice although Budi has that number. "AB1234 5678" is long enough, but its inner blank
        // is kept and matches nobody. Unlike in the picker, letter case counts: "ab12345678" does
        // not find Citra.
        QTest::addColumn<QString>("nik");
        QTest::addColumn<QString>("atasNama"); // empty: no notice
        QTest::newRow("sama persis") << "3201010101900001"
                                     << "Rina Wulandari (K-005)";
        QTest::newRow("blank di tepi") << "  3201010101900001 "
                                       << "Rina Wulandari (K-005)";
        QTest::newRow("tepat 10 huruf") << "AB12345678"
                                        << "Citra Ayu (K-007)";
        QTest::newRow("beda huruf besar") << "ab12345678"
                                          << "";
        QTest::newRow("blank di dalam") << "AB1234 5678"
                                        << "";
        QTest::newRow("9 karakter terdaftar") << "123456789"
                                              << "";
        QTest::newRow("9 karakter, blank di tepi") << " 123456789  "
                                                   << "";
        QTest::newRow("tidak terdaftar") << "3201999999999999"
                                         << "";
    }
    void nikTerdaftar()
    {
        QFETCH(QString, nik);
        QFETCH(QString, atasNama);
        Meja m;
        m.item.proyek = griya();
        m.buat();
        m.ketik("konsumen.nik", nik);
        QCOMPARE(m.item.nik.teks(), nik); // any length, letters and blanks accepted
        QCOMPARE(m.berubah, 0);           // typing does not refresh the form
        if (atasNama.isEmpty()) {
            QVERIFY(uji::tungguJaringanSepi()); // the customer list, if asked for, has been taken in
            QVERIFY(m.kotakNik()->isHidden());
            QVERIFY(!m.tab->nikTerdaftar());
        } else {
            QTRY_VERIFY(!m.kotakNik()->isHidden());
            QCOMPARE(m.cari<TeksTema>("konsumen.nikTerdaftar.teks")->teks(),
                     QStringLiteral("NIK ini sudah terdaftar atas nama ") + atasNama + QStringLiteral("."));
        }
        // The notice blocks nothing.
        QVERIFY(!m.item.masalah().value(TabForm::konsumen).contains(QStringLiteral("Nomor identitas wajib diisi")));
        // Typing a 16-digit number sends 16 key events, yet the customer list may be fetched once
        // at most. Zero is allowed too, since a number that is too short needs no list.
        QVERIFY(kavera->server.jumlah(kJalurKonsumen) <= 1);
    }

    void gunakanMenghubungkan()
    {
        Meja m;
        m.item.proyek = griya();
        // An old e-mail and an old mailing address are there to be replaced, so the button is held
        // to the same overwriting as a choice in the picker.
        m.item.email.setTeks(QStringLiteral("lama@contoh.id"));
        m.item.alamatSurat.setTeks(QStringLiteral("Jl. Lama 1"));
        m.buat();
        m.ketik("konsumen.nik", QStringLiteral("3201010101900001"));
        QTRY_VERIFY(!m.kotakNik()->isHidden());
        // The first customer of the list with that number.
        QCOMPARE(m.tab->nikTerdaftar()->id, QStringLiteral("5"));
        m.tombol("konsumen.gunakan")->klik();
        QCOMPARE(m.item.konsumenId, QStringLiteral("5"));
        QCOMPARE(m.item.email.teks(), QStringLiteral("rina@contoh.id"));
        QVERIFY(m.item.alamatSurat.teks().isEmpty());
        QCOMPARE(m.item.hp.teks(), QStringLiteral("0221234567"));
        // Exactly one: typing the number did not report a change, so the single count comes from
        // the button.
        QCOMPARE(m.berubah, 1);
        QVERIFY(m.kotakNik()->isHidden());
        QCOMPARE(m.subjudul(), QStringLiteral("Konsumen terdaftar · K-005"));
    }

    void nikGagalDimuat()
    {
        // Replaces the answer from `init()` before the step exists, so the very first look-up is
        // refused.
        kavera->server.jawab(kJalurKonsumen, jawaban("{'status':false,'message':'Server sibuk'}"));
        Meja m;
        m.item.proyek = griya();
        m.buat();
        m.ketik("konsumen.nik", QStringLiteral("3201010101900001"));
        // Waits for the request itself first. Checking only for a quiet network could pass before
        // the look-up had even started.
        QTRY_COMPARE(kavera->server.jumlah(kJalurKonsumen), 1);
        QVERIFY(uji::tungguJaringanSepi()); // the refusal has been taken in
        QVERIFY(m.kotakNik()->isHidden());
        // Refreshes of the form do not ask again for the same number ...
        m.segarkan();
        m.segarkan();
        QVERIFY(uji::tungguJaringanSepi());
        QCOMPARE(kavera->server.jumlah(kJalurKonsumen), 1);
        // ... a changed number does, and shows the match once the list came.
        kavera->server.jawab(kJalurKonsumen, jawaban(kKonsumen));
        // The new number belongs to Citra, so the notice must come from the list fetched now and
        // cannot be a late result for the earlier number.
        m.ketik("konsumen.nik", QStringLiteral("AB12345678"));
        QTRY_VERIFY(!m.kotakNik()->isHidden());
        QCOMPARE(m.tab->nikTerdaftar()->id, QStringLiteral("7"));
    }

    void profesi_data()
    {
        // The stored text is matched to a fixed choice regardless of letter case, extra blanks and
        // spacing around the slash: "pegawai/karyawan" selects "Pegawai / Karyawan". Text that
        // matches none, such as " Petani ", is trimmed and becomes a fourth entry, so an unusual
        // profession remains selectable. Blanks alone count as no choice.
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<QString>("terpilih"); // empty: nothing selected
        QTest::addColumn<int>("jumlahPilihan");
        QTest::newRow("kosong") << "  "
                                << "" << 3;
        QTest::newRow("tetap") << "Profesional"
                               << "Profesional" << 3;
        QTest::newRow("huruf dan blank") << "  wiraswasta   SWASTA pemilik "
                                         << "Wiraswasta Swasta Pemilik" << 3;
        QTest::newRow("garis miring rapat") << "pegawai/karyawan"
                                            << "Pegawai / Karyawan" << 3;
        QTest::newRow("garis miring lebar") << "Pegawai  /   Karyawan"
                                            << "Pegawai / Karyawan" << 3;
        QTest::newRow("lain") << " Petani "
                              << "Petani" << 4;
    }
    void profesi()
    {
        QFETCH(QString, tersimpan);
        QFETCH(QString, terpilih);
        QFETCH(int, jumlahPilihan);
        Meja m;
        m.item.profesi.setTeks(tersimpan);
        m.tampilMasalah = true;
        m.buat();
        QWidget *f = m.cari("konsumen.profesi");
        QCOMPARE(m.tab->profesiTerpilih().value_or(QString()), terpilih);
        QCOMPARE(m.tab->galatProfesi(),
                 terpilih.isEmpty() ? std::optional<QString>(QStringLiteral("Pilih profesi")) : std::nullopt);
        // The stored text does not change until the user picks.
        QCOMPARE(m.item.profesi.teks(), tersimpan);

        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() / 2, 28));
        MenuPil *menu = nullptr;
        // The assignment inside the condition is intended: it is repeated on each poll until the
        // menu is open, and `menu` then holds it.
        QTRY_VERIFY((menu = MenuPil::terbuka(m.jendela.get())) != nullptr);
        QCOMPARE(menu->nilai().size(), jumlahPilihan);
        QCOMPARE(menu->nilai().mid(0, 3), TabKonsumen::profesiTetap());
        // Checks the mark on every entry, so the matching one must be marked and the others must
        // not. With nothing selected `terpilih` is empty and no entry may carry a mark.
        for (const EntriMenu &e : menu->entri())
            QCOMPARE(e.pilih, e.nilai == terpilih);
        QVERIFY(menu->pilih(QStringLiteral("Profesional")));
        QCOMPARE(m.item.profesi.teks(), QStringLiteral("Profesional"));
        // Also holds for the row where "Profesional" was stored already: picking the current value
        // again still reports one change.
        QCOMPARE(m.berubah, 1);
        QCOMPARE(m.tab->profesiTerpilih(), std::optional<QString>(QStringLiteral("Profesional")));
        QVERIFY(!m.tab->galatProfesi());
    }

    void marketingMenentukanKoordinator_data()
    {
        // Traced for the three people: Rina's supervisor 13 becomes the coordinator "13:Dedi",
        // Sari's "0" counts as no supervisor, and so does Tono's empty id. Tono has no group
        // either, so his field shows the bare name without the separator.
        QTest::addColumn<QString>("marketing");
        QTest::addColumn<QString>("nilai");
        QTest::addColumn<QString>("koordinator"); // "id:name", empty when cleared
        QTest::newRow("atasan ada") << "Rina"
                                    << "Rina  ·  A"
                                    << "13:Dedi";
        QTest::newRow("atasan 0") << "Sari"
                                  << "Sari  ·  B"
                                  << "";
        QTest::newRow("tanpa atasan dan grup") << "Tono"
                                               << "Tono"
                                               << "";
    }
    void marketingMenentukanKoordinator()
    {
        QFETCH(QString, marketing);
        QFETCH(QString, nilai);
        QFETCH(QString, koordinator);
        Meja m;
        m.item.proyek = griya();
        // A coordinator who is not Rina's supervisor is set beforehand. Choosing a salesperson
        // must replace him, or clear the field if there is no supervisor; leaving Eka in place
        // would fail all three rows.
        m.item.koordinator = Koordinator{QStringLiteral("14"), QStringLiteral("Eka"), false};
        m.tampilMasalah = true;
        m.buat();
        PickerField *fm = m.picker("konsumen.marketing");
        PickerField *fk = m.picker("konsumen.koordinator");
        QCOMPARE(fm->galat(), std::optional<QString>(QStringLiteral("Pilih marketing")));
        QCOMPARE(fk->nilai(), std::optional<QString>(QStringLiteral("Eka")));
        QTest::mouseClick(fm, Qt::LeftButton, {}, QPoint(fm->width() / 2, 28));
        PickerCari *p = m.pickerCari();
        QVERIFY(p);
        // Retried because the groups come from a request of their own and may arrive after the
        // picker has opened.
        QTRY_COMPARE(p->grup(), (QStringList{"A", "B"}));
        QVERIFY(m.pilihDiPicker(marketing));
        QVERIFY(m.item.marketing);
        QCOMPARE(m.item.marketing->nama, marketing);
        QCOMPARE(fm->nilai(), std::optional<QString>(nilai));
        QVERIFY(!fm->galat());
        if (koordinator.isEmpty()) {
            QVERIFY(!m.item.koordinator);
            QVERIFY(!fk->nilai());
            QCOMPARE(fk->galat(), std::optional<QString>(QStringLiteral("Pilih koordinator")));
        } else {
            QVERIFY(m.item.koordinator);
            QCOMPARE(m.item.koordinator->id + u':' + m.item.koordinator->nama, koordinator);
            // Set when the coordinator was derived from the salesperson; the Eka entered above had
            // it false.
            QVERIFY(m.item.koordinator->atasanMarketing);
            QCOMPARE(fk->nilai(), std::optional<QString>(m.item.koordinator->nama));
            QVERIFY(!fk->galat());
        }
    }

    void pilihKoordinatorMenjagaMarketing()
    {
        Meja m;
        m.item.proyek = griya();
        // Sari has no supervisor, so the sale starts without a coordinator. The mark on Dedi below
        // thus comes from the project's whole marketing list, where he supervises Rina, and not
        // from the person chosen here.
        m.item.pilihMarketing(
            MarketingItem{QStringLiteral("2"), QStringLiteral("Sari"), QStringLiteral("B"), QStringLiteral("0"), {}});
        m.buat();
        PickerField *fk = m.picker("konsumen.koordinator");
        QTest::mouseClick(fk, Qt::LeftButton, {}, QPoint(fk->width() / 2, 28));
        PickerCari *p = m.pickerCari();
        QVERIFY(p);
        QTRY_VERIFY(p->termuat());
        // The supervisor of the project's sales people first, marked.
        QCOMPARE(p->baris().size(), 2);
        QVERIFY(p->baris().at(0)->findChild<Pill *>());
        QCOMPARE(p->baris().at(0)->findChild<Pill *>()->teks(), Koordinator::labelAtasan);
        QVERIFY(!p->baris().at(1)->findChild<Pill *>());
        QVERIFY(m.pilihDiPicker(QStringLiteral("eka")));
        // The dependency runs one way: a salesperson decides the coordinator, but choosing a
        // coordinator leaves the salesperson as he was.
        QCOMPARE(m.item.koordinator->id, QStringLiteral("14"));
        QCOMPARE(m.item.marketing->id, QStringLiteral("2"));
        QCOMPARE(fk->nilai(), std::optional<QString>(QStringLiteral("Eka")));
    }

    void koordinatorNolBukanKoordinator()
    {
        Meja m;
        m.item.proyek = griya();
        // The name is filled in on purpose: the id alone decides, and "0" means nobody.
        m.item.koordinator = Koordinator{QStringLiteral("0"), QStringLiteral("Tanpa"), false};
        m.buat();
        QVERIFY(!m.picker("konsumen.koordinator")->galat()); // checks only once the form shows them
        // `validasi()` has to make the errors visible by itself, as `tampilMasalah` is still false
        // in this test and no refresh follows.
        QVERIFY(!m.tab->validasi());
        QCOMPARE(m.picker("konsumen.koordinator")->galat(),
                 std::optional<QString>(QStringLiteral("Pilih koordinator")));
    }

    void wajibDiisi()
    {
        Meja m;
        m.item.proyek = griya();
        // Three blanks must count as empty, or a name nobody can read would pass the check.
        m.item.nama.setTeks(QStringLiteral("   "));
        m.buat();
        QVERIFY(!m.isian("konsumen.nama")->galat());
        m.tampilMasalah = true;
        m.segarkan();
        for (const char *nama : {"konsumen.nama", "konsumen.nik", "konsumen.hp"})
            QCOMPARE(m.isian(nama)->galat(), std::optional<QString>(QStringLiteral("Wajib diisi")));
        for (const char *nama : {"konsumen.npwp", "konsumen.email", "konsumen.alamat", "konsumen.alamatSurat"})
            QVERIFY2(!m.isian(nama)->galat(), nama);
        QCOMPARE(m.tab->galatProfesi(), std::optional<QString>(QStringLiteral("Pilih profesi")));
        QCOMPARE(m.picker("konsumen.marketing")->galat(), std::optional<QString>(QStringLiteral("Pilih marketing")));
        QCOMPARE(m.picker("konsumen.koordinator")->galat(),
                 std::optional<QString>(QStringLiteral("Pilih koordinator")));
        QVERIFY(!m.tab->validasi());

        // Only emptiness counts: any identity number, any e-mail, digits only for the numbers.
        m.ketik("konsumen.nama", QStringLiteral("Ani"));
        m.ketik("konsumen.nik", QStringLiteral("x1"));
        // The letter is dropped while typing, so "08a12" arrives in the sale as "0812".
        m.ketik("konsumen.hp", QStringLiteral("08a12"));
        m.ketik("konsumen.email", QStringLiteral("bukan email"));
        QCOMPARE(m.item.hp.teks(), QStringLiteral("0812"));
        m.item.profesi.setTeks(QStringLiteral("Petani"));
        // Brings the coordinator along as well, since supervisor 13 is given. That is why the step
        // passes below without a coordinator being picked.
        m.item.pilihMarketing(MarketingItem{QStringLiteral("1"), QStringLiteral("Rina"), QStringLiteral("A"),
                                            QStringLiteral("13"), QStringLiteral("Dedi")});
        m.segarkan();
        QVERIFY(m.tab->validasi());
        QVERIFY(m.item.tabLengkap(TabForm::konsumen));
    }

    void saranDeskripsiDariProyek()
    {
        // "Guru SD" comes twice, so the expected suggestions show duplicates dropped and first
        // appearance deciding the order, not the alphabet.
        kavera->server.jawab(kJalurKonsumen,
                      jawaban("{'status':true,'daftarcustomer':["
                              "{'cus_id':'1','cus_profesi_desc':'Guru SD'},{'cus_id':'2','cus_profesi_desc':'Akuntan'},"
                              "{'cus_id':'3','cus_profesi_desc':'Guru SD'}]}"));
        Meja m;
        m.buat();
        auto *saran = m.cari<SaranField>("konsumen.profesiDesc");
        QVERIFY(uji::tungguJaringanSepi());
        QVERIFY(saran->saranTampil().isEmpty()); // no project, no suggestions
        QCOMPARE(kavera->server.jumlah(kJalurKonsumen), 0);
        m.item.proyek = griya();
        m.segarkan();
        QTRY_COMPARE(saran->saranTampil(), (QStringList{"Guru SD", "Akuntan"}));
        // Typing a description refreshes the form.
        saran->lineEdit()->setFocus();
        QTest::keyClicks(saran->lineEdit(), QStringLiteral("gu"));
        QCOMPARE(m.item.profesiDesc.teks(), QStringLiteral("gu"));
        // Two keys, two reports. This field differs from the plain ones, where typing leaves the
        // counter alone.
        QCOMPARE(m.berubah, 2);
        // The suggestions narrow to the typed text regardless of letter case: "gu" keeps "Guru SD"
        // and drops "Akuntan".
        QCOMPARE(saran->saranTampil(), QStringList{"Guru SD"});
        QCOMPARE(kavera->server.jumlah(kJalurKonsumen), 1);
    }

    void salinAlamat_data()
    {
        QTest::addColumn<QString>("alamat");
        // The line break must survive the copy into the other multi-line field. The empty row
        // shows that copying an empty address clears the old mailing address instead of being
        // ignored.
        QTest::newRow("isi") << "Jl. Mawar 3\nBandung";
        QTest::newRow("kosong") << "";
    }
    void salinAlamat()
    {
        QFETCH(QString, alamat);
        Meja m;
        m.item.alamat.setTeks(alamat);
        m.item.alamatSurat.setTeks(QStringLiteral("Jl. Lama 1"));
        m.buat();
        m.tombol("konsumen.salinAlamat")->klik();
        QCOMPARE(m.item.alamatSurat.teks(), alamat);
        // The sale alone is not enough: the editor must show the copied text too, without the test
        // calling a refresh.
        QCOMPARE(m.isian("konsumen.alamatSurat")->textEdit()->toPlainText(), alamat);
        QCOMPARE(m.berubah, 1);
    }

    void kunciSaatMengirim_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("terkunci");
        // A sale is locked while it is being sent and once it has gone through. A failed one is
        // editable again, just like a draft.
        QTest::newRow("draft") << int(KirimStatus::draft) << false;
        QTest::newRow("mengirim") << int(KirimStatus::sending) << true;
        QTest::newRow("terkirim") << int(KirimStatus::success) << true;
        QTest::newRow("gagal") << int(KirimStatus::failed) << false;
    }
    void kunciSaatMengirim()
    {
        QFETCH(int, status);
        QFETCH(bool, terkunci);
        Meja m;
        m.item.proyek = griya();
        m.item.nik.setTeks(QStringLiteral("AB12345678"));
        m.buat();
        // The notice has to be up before the lock, so that its button is there to be tested in
        // both states.
        QTRY_VERIFY(!m.kotakNik()->isHidden());
        // The send starts: the next refresh locks the step.
        m.item.status = KirimStatus(status);
        m.segarkan();
        for (IsianForm *f : m.tab->findChildren<IsianForm *>())
            QCOMPARE(f->terkunci(), terkunci);
        // Keeps the loop above from passing on an empty list. A field added to or removed from the
        // step must be counted here.
        QCOMPARE(m.tab->findChildren<IsianForm *>().size(), 7);
        QCOMPARE(m.cari<SaranField>("konsumen.profesiDesc")->terkunci(), terkunci);
        for (const char *nama : {"konsumen.profesi", "konsumen.marketing", "konsumen.koordinator"})
            QCOMPARE(m.cari(nama)->isEnabled(), !terkunci);
        for (const char *nama : {"konsumen.salinAlamat", "konsumen.cari", "konsumen.gunakan"})
            QCOMPARE(m.tombol(nama)->isEnabled(), !terkunci);
        // Pressing anyway changes nothing.
        m.tombol("konsumen.gunakan")->klik();
        m.tombol("konsumen.salinAlamat")->klik();
        // One comparison covers both cases: unlocked, the press has linked Citra and the id is
        // filled; locked, it did nothing and the id is still empty.
        QCOMPARE(m.item.konsumenId.isEmpty(), terkunci);

        // The linked sale: "Lepas" follows the lock.
        m.item.pilihKonsumen(rina());
        m.segarkan();
        QCOMPARE(m.tombol("konsumen.lepas")->isEnabled(), !terkunci);
        m.tombol("konsumen.lepas")->klik();
        QCOMPARE(m.item.konsumenId.isEmpty(), !terkunci);
    }

    void kunciMenolakPilihanYangTerlambat()
    {
        // A sale that starts sending while a picker is open keeps its values.
        Meja m;
        m.item.proyek = griya();
        m.buat();
        m.tombol("konsumen.cari")->klik();
        PickerCari *p = m.pickerCari();
        QVERIFY(p);
        m.item.status = KirimStatus::sending;
        m.segarkan();
        // The pick itself still succeeds and closes the picker. What must not happen is the choice
        // reaching the sale, so the lock has to be checked when the result arrives and not only
        // when the picker is opened.
        QVERIFY(m.pilihDiPicker(QStringLiteral("budi")));
        QVERIFY(m.item.konsumenId.isEmpty());
        QVERIFY(m.item.nama.teks().isEmpty());
    }

    void tataLebarDanSempit_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::addColumn<bool>("sempit");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("600") << 600 << true;
    }
    void tataLebarDanSempit()
    {
        QFETCH(int, lebar);
        QFETCH(bool, sempit);
        Meja m;
        m.item.proyek = griya();
        m.buat(lebar);
        // The cards themselves (their shadows reach past them).
        auto kartu = [&m](const char *nama) {
            auto *p = m.cari<Panel>(nama);
            // `rectKartu()` is relative to its panel, so it is moved by the panel's position to
            // make the three cards comparable. That works only while the panels share one parent.
            return p->rectKartu().translated(p->pos()).toRect();
        };
        // Retried because the switch between the narrow and the wide layout may follow the resize
        // with a delay. The geometry below is read only once the label shows that the switch is
        // done.
        QTRY_COMPARE(m.tombol("konsumen.cari")->label(),
                     sempit ? QStringLiteral("Cari") : QStringLiteral("Cari terdaftar"));
        const QRect ra = kartu("konsumen.panelIdentitas"), rb = kartu("konsumen.panelProfesi"),
                    rc = kartu("konsumen.panelMarketing");
        if (sempit) {
            // `QRect::bottom()` is the last row inside the rectangle, hence the 1 before the gap
            // of 16. A card with top 0 and height 100 has bottom 99, so the next one starts at
            // 116.
            QCOMPARE(rb.top(), ra.bottom() + 1 + 16);
            QCOMPARE(rc.top(), rb.bottom() + 1 + 16);
            QCOMPARE(ra.width(), rc.width());
        } else {
            QCOMPARE(ra.top(), rb.top());
            // One pixel of tolerance, as an odd width cannot be split into two equal halves.
            QVERIFY(qAbs(ra.width() - rb.width()) <= 1);
            QCOMPARE(rb.left(), ra.right() + 1 + 16);
            QCOMPARE(rb.right(), rc.right());
            // The third card starts below the taller of the two above it, whichever that is;
            // otherwise it would overlap.
            QCOMPARE(rc.top(), std::max(ra.bottom(), rb.bottom()) + 1 + 16);
        }
        QCOMPARE(ra.left(), rc.left());
        // Every field shows at its full height.
        for (IsianForm *f : m.tab->findChildren<IsianForm *>()) {
            QVERIFY2(f->isVisible(), qPrintable(f->objectName()));
            QVERIFY2(f->height() >= f->sizeHint().height() && f->height() >= 56, qPrintable(f->objectName()));
        }
        // Everything fits in the step's own height.
        QVERIFY(m.cari<Panel>("konsumen.panelMarketing")->geometry().bottom() < m.tab->height());
        QCOMPARE(m.tab->findChildren<BarisForm *>().size(), 2); // npwp/email and the two pickers
        for (BarisForm *bf : m.tab->findChildren<BarisForm *>())
            QCOMPARE(bf->bertumpuk(), sempit);
    }

    void gambar()
    {
        // Renders the step in both brightnesses at both widths for a look by eye.
        const QString dirGambar = uji::folderGambar();
        // Without a target folder the pictures are skipped, so a normal run writes no files.
        if (dirGambar.isEmpty()) QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            // Applied before the window is built, so the step is created in the brightness it is
            // pictured in.
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                Meja m;
                m.item.proyek = griya();
                m.item.nama.setTeks(QStringLiteral("Budi"));
                m.item.nik.setTeks(QStringLiteral("3201010101900001"));
                m.item.alamat.setTeks(QStringLiteral("Jl. Melati 5\nBandung"));
                m.item.pilihMarketing(MarketingItem{QStringLiteral("1"), QStringLiteral("Rina"), QStringLiteral("A"),
                                                    QStringLiteral("13"), QStringLiteral("Dedi")});
                // Shows the error texts as well, since the profession is left empty.
                m.tampilMasalah = true;
                m.buat(lebar, 1400);
                QTRY_VERIFY(!m.kotakNik()->isHidden());
                QVERIFY(uji::tungguGerakDiam(m.jendela.get()));
                // Gives names such as `tab_konsumen_600_gelap.png`; the linked state and the
                // pickers add their suffix before the extension.
                const QString nama = dirGambar + QStringLiteral("/tab_konsumen_%1_%2.png")
                                                     .arg(lebar)
                                                     .arg(gelap ? QStringLiteral("gelap") : QStringLiteral("terang"));
                QVERIFY(m.jendela->grab().save(nama));
                m.item.pilihKonsumen(rina());
                m.segarkan();
                QVERIFY(uji::tungguGerakDiam(m.jendela.get()));
                // `replace` changes the string it is called on, so it works on a copy and `nama`
                // stays usable for the picker pictures.
                QVERIFY(m.jendela->grab().save(
                    QString(nama).replace(QStringLiteral(".png"), QStringLiteral("_terhubung.png"))));
                // The three pickers with their rows.
                m.tombol("konsumen.lepas")->klik();
                const std::pair<const char *, std::function<void()>> picker[] = {
                    {"_cari", [&m] { m.tombol("konsumen.cari")->klik(); }},
                    {"_marketing", [&m] { m.tab->pilihMarketing(); }},
                    {"_koordinator", [&m] { m.tab->pilihKoordinator(); }},
                };
                for (const auto &[akhiran, buka] : picker) {
                    buka();
                    PickerCari *p = m.pickerCari();
                    QVERIFY(p);
                    QTRY_VERIFY(p->termuat());
                    QVERIFY(uji::tungguGerakDiam(p));
                    // The window is 1400 high so the whole step fits in the other pictures; here
                    // only the top 900 are saved.
                    QVERIFY(m.jendela->grab(QRect(0, 0, lebar, 900))
                                .save(QString(nama).replace(QStringLiteral(".png"),
                                                            QLatin1String(akhiran) + QStringLiteral(".png"))));
                    // The old picker must be gone before the next round, because `pickerCari()`
                    // takes the first one it finds in the window and would return this one again.
                    Q_EMIT p->tutup();
                    QTRY_VERIFY(!m.jendela->findChild<PickerCari *>());
                }
            }
        }
        // The loop ends in the dark theme, so the theme is set once more with the default
        // arguments.
        uji::terapkanTema();
    }
};

// Supplies `main()` with an application object and runs the slots of the class. The include after
// it is required because a class with Q_OBJECT is defined in a .cpp file, and its generated code
// has to be compiled here.
QTEST_MAIN(TabKonsumenTest)
#include "tab_konsumen_test.moc"
