/*
 * Drives the contract page as a user would, against a local server whose answers are set per path,
 * and checks the page's state together with the requests the server recorded. A fresh server and
 * default answers are set up before each test; a test may replace an answer, then opens the page
 * with buka() and waits for the first load to end. Answers replaced later only reach requests made
 * after that, so the order of jawab() and the action that asks matters. Previews are opened
 * through bukaPratinjau(), which leaves their outcome in a shared value that the test polls.
 * Because work finishes on the event loop, the checks wait on counters of finished loads and
 * number requests instead of assuming a result is there at once.
 */
#include <memory>

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QTest>

#include "gerak_uji.h"
#include "json_uji.h"
#include "kavera_uji.h"
#include "screens/kontrak/kontrak_screen.h"
#include "screens/kontrak/kontrak_tabel.h"
#include "screens/kontrak/pratinjau_kontrak.h"
#include "screens/kontrak/rincian_ppjb.h"
#include "services/kavera_api.h"
#include "shell/shell.h"
#include "tema_uji.h"
#include "theme.h"
#include "uji.h"
#include "utils/format.h"
#include "widgets/form_parts.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"
#include "widgets/motion.h"
#include "widgets/snack.h"
#include "widgets/tabel_daftar.h"
#include "widgets/tampil_lebih.h"

using namespace lotwise;
using uji::j;
using uji::JawabanUji;

namespace {

// These paths serve twice: as keys under which answers are set, and as keys for looking up the
// last request or the number of requests made to a path.
const QByteArray kProyek = "/api/Ctrl_11800_list/list_proyek";
const QByteArray kKontrak = "/api/Kontrak/getAll";
const QByteArray kSiap = "/api/Ctrl_11800_list/list_booking";
const QByteArray kDetailBooking = "/api/Booking/getById";
const QByteArray kNomor = "/api/Kontrak/getKontrak_nomor";
const QByteArray kCreate = "/api/Kontrak/create";
const QByteArray kDetailKontrak = "/api/Kontrak/getById";
const QByteArray kBayar = "/api/Pembayaran_konsumen/get_all";
const QByteArray kBookingFee = "/api/Terima_booking_fee/getAll";

// Each row leaves something out. KTR/02 has no date and carries its price in arkon_nom instead of
// nom_jual_total_head; KTR/03 has no persen_bayar, an empty status and a lower-case payment
// method. KTR/01 has its own nom_total_terbayar and a percentage just short of 100. The expected
// order, tile sums and search hits below are worked out from these values, so a change here has to
// be carried over to them.
const char *kDaftarKontrak =
    "{'status':true,'list_data':["
    "{'arkon_id':'1','arkon_no':'KTR/01','arkon_tgl':'2026-01-05','cus_nm':'Irfan','sprop_blok':'A-1',"
    "'sprop_cluster':'ANGGREK','cara_bayar':'KPR','nom_jual_total_head':'400000000','nom_total_terbayar':'1000',"
    "'persen_bayar':'99.6','arkon_status':'0'},"
    "{'arkon_id':'2','arkon_no':'KTR/02','arkon_tgl':'','cus_nm':'Siti','sprop_blok':'B-2','cara_bayar':'CASH',"
    "'arkon_nom':'300000000','persen_bayar':'100','arkon_status':'1'},"
    "{'arkon_id':'3','arkon_no':'KTR/03','arkon_tgl':'2026-03-01','cus_nm':'Budi','sprop_blok':'C-3',"
    "'cara_bayar':'kpr btn','nom_jual_total_head':'500000000','arkon_status':''}]}";

// BK/02 has no date, cluster, payment method or price, so the ready list is also built from a row
// with fields missing.
const char *kDaftarSiap = "{'status':true,'daftarbooking':["
                          "{'book_id':'70001','book_no':'BK/01','book_tgl':'2026-02-01','cus_nm':'Dewi',"
                          "'sprop_blok':'D-1','sprop_cluster':'MELATI','cara_bayar':'KPR','book_nom_jual':'350000000'},"
                          "{'book_id':'70002','book_no':'BK/02','book_tgl':'','cus_nm':'Andi','sprop_blok':'D-2'}]}";

// The extra text lands after the schedule list, still inside the booking object, so it has to
// begin with a comma, as in ",'list_diskon':'rusak'". With the empty default the object closes
// straight after the schedule. The two halves are not JSON by themselves; only the joined result
// is.
QByteArray detailBooking(const char *tambahan = "")
{
    // The values are picked for their edges: a price ending in .5 for rounding, a blank crbyr_nama
    // beside a filled cara_bayar, a discount that is already negative, and a second term without a
    // due date. The terms of 5000000 and 35000000 add up to the 40000000 expected in the preview's
    // summary.
    return j("{'status':true,'booking':[{'book_id':'70001','book_no':'BK/01','prop_id':'501','cus_nm':'Dewi',"
             "'cus_identitas':'3201','sprop_blok':'D-1','sprop_cluster':'MELATI INDAH','sprop_type':'36/72',"
             "'mrk_nm':'EKO','comrk_nm':'','crbyr_nama':'  ','cara_bayar':'KPR','book_nom_jual':'350000000.5',"
             "'book_disc':'0','book_nom_disc2':'-500000','book_nom':'5000000',"
             "'jadwal_pembayaran_cicilan':[{'bookd_termin':'1','bookd_jns':'BOOKING FEE','bookd_tgl_Tempo':"
             "'2026-02-01','bookd_persen':'12.5','bookd_subtotal':'5000000'},{'bookd_termin':'2','bookd_jns':"
             "'uang muka','bookd_tgl_Tempo':'','bookd_persen':'10','bookd_subtotal':'35000000'}]") +
           j(tambahan) + "}]}";
}

UserSession sesi()
{
    UserSession s = uji::sesiPenjualan();
    // muatDanDaftar() expects the page's subtitle to begin with this name.
    s.perusahaan = QStringLiteral("PT Karya Sentosa");
    return s;
}

// Comparing the numbers as one list checks the content and the order of the contracts together.
QStringList nomor(const QList<KontrakRingkas> &d)
{
    QStringList h;
    for (const KontrakRingkas &k : d)
        h.append(k.nomor());
    return h;
}

// Notes the heights a widget is given.
class PenyadapUkuran : public QObject {
public:
    // The list stays the caller's and is written through the pointer, so it must outlive this
    // object. Declaring the list first in the same scope is enough, since locals are destroyed in
    // reverse order, and Qt drops an event filter when the filter object is destroyed.
    PenyadapUkuran(QWidget *w, QList<int> *tinggi)
        : _tinggi(tinggi)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Qt delivers the resize event once the new geometry is set, so height() already gives the
        // new height. The cast holds because the filter is installed on a QWidget alone.
        if (e->type() == QEvent::Resize)
            _tinggi->append(static_cast<QWidget *>(o)->height());
        // False passes the event on, so the widget still lays itself out as if nobody were
        // listening.
        return false;
    }

private:
    QList<int> *_tinggi;
};

// The window as the shell shows it: on the page background.
QPixmap diLatar(QWidget *w)
{
    QPixmap pm(w->size());
    pm.fill(Tok::aktif().latarHalaman);
    // DrawChildren without DrawWindowBackground leaves the widget's own background out, so the
    // page colour filled in above shows wherever the children don't paint.
    w->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
    return pm;
}

} // namespace

// One object runs all the tests, so whatever a test changes in these members is put back by init()
// and cleanup(). Only the dialog duration is set once for the whole run.
class KontrakScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uji::KaveraUji> kavera;
    // The frame owns the page. layar is a plain pointer into it and has to be cleared whenever the
    // frame is reset, as cleanup() and detailJadwal() do.
    std::unique_ptr<KontenShell> bingkai;
    KontrakScreen *layar = nullptr;

    // The width selects the layout: 1280 gives the wide one, 600 the narrow one. Answers for the
    // first load must be in place before this call, because the page starts loading without being
    // asked.
    void buka(int lebar = 1280)
    {
        bingkai.reset(KontrakScreen::halaman(sesi(), QStringLiteral("14")));
        layar = qobject_cast<KontrakScreen *>(bingkai->isi());
        QVERIFY(layar);
        bingkai->resize(lebar, 800);
        bingkai->show();
        // A load that fails is counted as well, so this wait also ends for gagalMuat(), where one
        // of the two lists is refused.
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() >= 1, 20000);
    }

    // The preview of the first ready booking, opened over the page's window.
    PratinjauKontrak *bukaPratinjau(std::shared_ptr<std::optional<std::optional<bool>>> hasil)
    {
        // The first ready booking is BK/02. The server answers its detail request with the data of
        // BK/01 all the same, which lets a test tell the texts taken from the list row from those
        // taken from the detail.
        const BookingSiapKontrak b = layar->siap()->first();
        // The coroutine goes on after this function has returned, while the lambda object is gone
        // at the end of the statement. Everything it needs is therefore passed as a parameter,
        // which is kept in the coroutine's frame; captures would dangle after the first
        // suspension. The shared result stays alive for the same reason, even if the test ends
        // first.
        [](QWidget *w, BookingSiapKontrak bk, std::shared_ptr<KaveraApi> api,
           std::shared_ptr<std::optional<std::optional<bool>>> h, KontrakScreen *l) -> QCoro::Task<void> {
            // The reload callback may be called after the page has been destroyed, for instance
            // when cleanup() closes an open dialog. The guarded pointer is null by then and the
            // reload is skipped.
            QPointer<KontrakScreen> hidup(l);
            QCoro::Task<std::optional<bool>> t = PratinjauKontrak::buka(w, bk, api, QStringLiteral("14"), [hidup] {
                if (hidup)
                    hidup->segarkan();
            });
            *h = co_await std::move(t);
        }(layar, b, layar->api(), hasil, layar);
        PratinjauKontrak *p = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain return, which would not compile
        // in a function that returns a pointer. Inside a lambda without a result it does, and p is
        // still null if no preview appears in time.
        [&] { QTRY_VERIFY((p = bingkai->window()->findChild<PratinjauKontrak *>())); }();
        return p;
    }

private Q_SLOTS:
    // durasiMs() hands out a reference, so this one assignment shortens the dialogs' motion to 1
    // ms for the whole run.
    void initTestCase() { DialogMotion::durasiMs() = 1; }

    void init()
    {
        // A new server for each test makes its request counts start at zero, which checks such as
        // jumlah(kCreate) == 1 depend on.
        kavera = std::make_unique<uji::KaveraUji>();
        uji::terapkanTema();
        kavera->server.jawab(kProyek, JawabanUji::json(j("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':"
                                                         "'GRIYA ASRI'},{'prj_id':'14','prj_nm':'TAMAN SARI'}]}")));
        kavera->server.jawab(kKontrak, JawabanUji::json(j(kDaftarKontrak)));
        kavera->server.jawab(kSiap, JawabanUji::json(j(kDaftarSiap)));
        // KTR/02 and KTR/03 come without nom_total_terbayar: they are paid what these hold.
        kavera->server.jawab(kBayar,
                             JawabanUji::json(j("{'status':true,'list_data':[{'cinv_byr_id':'9',"
                                                "'arkon_no':'KTR/03','cinv_byr_nom':'2500000'},"
                                                "{'cinv_byr_id':'8','arkon_no':'KTR/01','cinv_byr_nom':'7'}]}")));
        kavera->server.jawab(kBookingFee, JawabanUji::json(j("{'status':true,'list_data':[]}")));
        kavera->server.jawab(kDetailBooking, JawabanUji::json(detailBooking()));
        kavera->server.jawab(kNomor, JawabanUji::json(j("{'status':true,'new_kontrak_nomor':'KTR/TS/2603/0001'}")));
        kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':true,'message':'Kontrak tersimpan'}")));
        // The create asks for a confirmation first. This replacement says yes at once, so buat()
        // goes ahead without a second dialog that nobody would answer.
        PratinjauKontrak::konfirmasi() = [](QWidget *, QString) -> QCoro::Task<bool> { co_return true; };
    }

    void cleanup()
    {
        // The frame goes first, while the server it talks to still exists. The server is dropped
        // last, after the coroutines woken by the closing dialogs have had their turn.
        bingkai.reset();
        layar = nullptr;
        // Dialogs closed with the window hand their answers over on the event loop.
        for (int i = 0; i < 3; ++i) {
            // Deferred deletions are sent by name because a plain processEvents() outside a
            // running event loop may leave them queued. One round can post new events, such as a
            // resumed coroutine that deletes its dialog, hence several rounds.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        kavera.reset();
    }

    // ---- table and cells

    // 130 rows show 60 and a footer counting them; more keeps the order; a text sort ignores
    // case and keeps absent values last both ways; the third tap restores the given order.
    void tabel()
    {
        QStringList teks;
        // Row 0 is "ABD", row 1 "abc", row 2 has no value and the other 127 rows are "z". A
        // case-sensitive sort would put "ABD" before "abc", so the expected order 1, 0 only comes
        // out when case is ignored.
        for (int i = 0; i < 130; ++i)
            teks.append(i == 0 ? QStringLiteral("ABD") : i == 1 ? QStringLiteral("abc") : i == 2 ? QString() : u"z"_qs);
        QWidget latar;
        latar.resize(1280, 800);
        // The table gets row indexes and two functions, one giving the sort value and one the
        // cells. Both capture the texts by value, so they don't depend on the local list. An empty
        // text is reported as monostate, which marks it as absent rather than as a string that
        // would sort first.
        auto *t = new kontrak::Tabel(
            {{QStringLiteral("A"), 1, std::nullopt, false}}, {[teks](int i) -> NilaiUrut {
                if (teks.at(i).isEmpty())
                    return std::monostate{};
                return teks.at(i);
            }},
            130, [teks](int i) { return QList<QWidget *>{kontrak::dua(teks.at(i))}; }, {}, QStringLiteral("uji"),
            &latar);
        latar.show();
        QCOMPARE(t->barisTampil().size(), 60);
        QCOMPARE(t->kaki()->teks(), QStringLiteral("Menampilkan 60 dari 130 baris"));
        t->klikJudul(0);
        QCOMPARE(t->barisTampil().mid(0, 2), (QList<int>{1, 0}));
        // The row without a value is last in ascending order, although an empty string would
        // compare lowest.
        QCOMPARE(t->urutan().last(), 2);
        t->klikJudul(0);
        // Descending, the 127 "z" rows fill positions 0 to 126, followed by "ABD" at 127 and "abc"
        // at 128. The absent value of row 2 keeps position 129 instead of moving to the top.
        QCOMPARE(t->urutan().mid(127), (QList<int>{0, 1, 2}));
        // Asking for 160 rows when there are 130 shows the 130. The sort chosen before stays in
        // force, as the next check on the last row confirms.
        t->setTampil(160);
        QCOMPARE(t->barisTampil().size(), 130);
        QCOMPARE(t->urutan().last(), 2);
        t->klikJudul(0);
        QCOMPARE(t->urutan().mid(0, 3), (QList<int>{0, 1, 2}));
    }

    void bilahBayar_data()
    {
        QTest::addColumn<double>("persen");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<bool>("sukses");
        // The text is rounded but the colour is not: 99.6 reads "100%" and still has the accent
        // colour, since the success colour is kept for a percentage that has really reached 100.
        QTest::newRow("99.6") << 99.6 << "100%" << false;
        QTest::newRow("100") << 100.0 << "100%" << true;
        QTest::newRow("45") << 45.0 << "45%" << false;
    }

    void bilahBayar()
    {
        QFETCH(double, persen);
        QFETCH(QString, teks);
        QFETCH(bool, sukses);
        kontrak::BilahBayar b(persen);
        QCOMPARE(b.teks(), teks);
        QCOMPARE(b.warnaIsi(), sukses ? Tok::aktif().sukses : Tok::aktif().aksen);
        BarisLabel kosong(QStringLiteral("Unit"), QString());
        // An empty value is shown as a dash, so a missing field does not look like a label with
        // nothing behind it.
        QCOMPARE(kosong.nilai(), QStringLiteral("–"));
    }

    // ---- the page

    // The start project, both lists with their counts, the contracts newest first, the tiles.
    void muatDanDaftar()
    {
        buka();
        QCOMPARE(layar->proyekId(), std::optional<QString>(QStringLiteral("14")));
        // The server sends the name in capitals, "TAMAN SARI"; the field shows it with only the
        // first letters large.
        QCOMPARE(layar->fieldProyek()->nilai(), std::optional<QString>(QStringLiteral("Taman Sari")));
        const uji::PermintaanTercatat r = kavera->terakhirKe(kKontrak);
        QCOMPARE(r.field(QStringLiteral("prj_id")), QStringLiteral("14"));
        // Without a chosen period the field is empty; periode() checks that it becomes "1" once
        // there is one.
        QCOMPARE(r.field(QStringLiteral("is_periode")), QString());
        QCOMPARE(layar->labelSegmen(), (QStringList{"Daftar Kontrak · 3", "Booking Siap Kontrak · 2"}));
        // KTR/03 is from March and KTR/01 from January; KTR/02 has no date and goes last.
        QCOMPARE(nomor(*layar->kontrak()), (QStringList{"KTR/03", "KTR/01", "KTR/02"}));
        // The ready bookings are ordered differently from the contracts: BK/02 comes ahead of
        // BK/01 though it has no date.
        QCOMPARE(layar->siap()->first().nomor(), QStringLiteral("BK/02"));
        // The paid amount is 1000 from KTR/01 itself, 2500000 for KTR/03 from the payment list and
        // 0 for KTR/02, together 2501000. The payment of 7 listed for KTR/01 is left out because
        // that row brings its own total. The value is 400, 300 and 500 million, where the 300
        // million of KTR/02 comes from arkon_nom.
        QCOMPARE(layar->nilaiUbin(), (QList<qint64>{3, 2, 2'501'000, 1'200'000'000}));
        QVERIFY(layar->tabel());
        QCOMPARE(layar->tabel()->barisTampil().size(), 3);
        QVERIFY(layar->teksSubjudul().startsWith(QStringLiteral("PT Karya Sentosa · ")));
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));

        // the search narrows the table and the tiles, not the counts
        layar->fieldCari()->setText(QStringLiteral("  kpr   budi "));
        QCOMPARE(nomor(layar->kontrakTampil()), QStringList{"KTR/03"});
        QCOMPARE(layar->nilaiUbin().first(), 1);
        QCOMPARE(layar->labelSegmen().first(), QStringLiteral("Daftar Kontrak · 3"));
        layar->pilihTampilan(1);
        // The search text stays when the view changes. BK/01 matches "kpr" but not "budi", so
        // nothing is left and the empty panel takes the table's place.
        QCOMPARE(layar->siapTampil().size(), 0);
        QVERIFY(layar->konten()->findChild<PesanKosong *>(QStringLiteral("kontrak.tanpaSiap")));
        layar->fieldCari()->clear();
        QCOMPARE(layar->tabel()->barisTampil().size(), 2);
    }

    // "7 Hari" on 10 March covers 4 to 10 March; a period is asked for, the ready bookings are not.
    void periode()
    {
        buka();
        // Without a chosen period there is no range at all, rather than an open one.
        QCOMPARE(layar->rentang(QDate(2026, 3, 10)), std::optional<RentangTanggal>());
        layar->pilihPeriode(Periode::hari7);
        // Both ends belong to the range, so seven days ending on the 10th start six days earlier,
        // on the 4th. The date is passed in, which keeps this check independent of the day it is
        // run.
        QCOMPARE(layar->rentang(QDate(2026, 3, 10)),
                 std::optional<RentangTanggal>(RentangTanggal{QDate(2026, 3, 4), QDate(2026, 3, 10)}));
        // The first load was counted in buka(), so the reload caused by the new period is the
        // second.
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2 && !layar->memuat(), 20000);
        const uji::PermintaanTercatat r = kavera->terakhirKe(kKontrak);
        QCOMPARE(r.field(QStringLiteral("is_periode")), QStringLiteral("1"));
        QCOMPARE(r.field(QStringLiteral("tanggal_akhir")), ymd(QDate::currentDate()));
        QCOMPARE(kavera->terakhirKe(kSiap).field(QStringLiteral("prj_id")), QStringLiteral("14"));
    }

    // A failed load shows the failure panel with its retry.
    void gagalMuat()
    {
        // Only the ready bookings are refused while the contracts still arrive, so one failed list
        // is enough to fail the whole page. The tags in the message check that markup from the
        // server is removed before it is shown.
        kavera->server.jawab(kSiap, JawabanUji::json(j("{'status':false,'message':'Akses <b>ditolak</b>'}")));
        buka();
        QCOMPARE(layar->galat(), std::optional<QString>(QStringLiteral("Akses ditolak")));
        // findChild() looks at descendants only. When the panel is itself the content widget it
        // isn't found this way, so the content is then tried directly.
        auto *p = layar->konten()->findChild<PesanKosong *>(QStringLiteral("kontrak.gagal"));
        if (!p)
            p = qobject_cast<PesanKosong *>(layar->konten());
        QVERIFY(p);
        QCOMPARE(p->judul(), QStringLiteral("Gagal memuat kontrak"));
        QVERIFY(p->tombolCoba());
        QVERIFY2(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")), qPrintable(layar->teksSubjudul()));
    }

    // A load that fails after one that succeeded leaves no update time over the failure panel;
    // the next good load names its own again.
    void gagalSesudahBerhasil()
    {
        buka();
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));
        kavera->server.jawab(kSiap, JawabanUji::json(j("{'status':false,'message':'Akses ditolak'}")));
        layar->segarkan();
        // The failed reload is the second finished load and the good one after it the third.
        // Waiting for the exact count keeps the checks from reading the state left by the load
        // before.
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 2 && !layar->memuat(), 20000);
        QVERIFY(layar->galat());
        QVERIFY(!layar->dimuat());
        QVERIFY2(!layar->teksSubjudul().contains(QStringLiteral("diperbarui")), qPrintable(layar->teksSubjudul()));
        kavera->server.jawab(kSiap, JawabanUji::json(j(kDaftarSiap)));
        layar->segarkan();
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() == 3 && !layar->memuat(), 20000);
        QVERIFY(!layar->galat());
        QVERIFY(layar->teksSubjudul().contains(QStringLiteral("diperbarui ")));
    }

    // ---- the contract detail

    void detailJadwal_data()
    {
        // Only the beginning of the text is compared, so the row for a schedule that is not a list
        // fixes the prefix and leaves the wording of the reason open. An empty text stands for the
        // case where a table is expected instead of a message.
        QTest::addColumn<QByteArray>("jawaban");
        QTest::addColumn<QString>("teks");
        QTest::newRow("bukan daftar") << j("{'status':true,'kontrak':[{'arkon_id':'1',"
                                           "'jadwal_pembayaran_cicilan':'rusak'}]}")
                                      << "Jadwal tidak dapat dimuat: ";
        QTest::newRow("tak ditemukan") << j("{'status':true,'kontrak':[]}")
                                       << "Jadwal tidak dapat dimuat: Kontrak tidak ditemukan.";
        QTest::newRow("kosong") << j("{'status':true,'kontrak':[{'arkon_id':'1'}]}") << "Belum ada jadwal pembayaran.";
        QTest::newRow("ada") << j("{'status':true,'kontrak':[{'arkon_id':'1','jadwal_pembayaran_cicilan':[{"
                                  "'arkond_termin':'1','link_nama':'Booking Fee','arkond_persen':'12.5',"
                                  "'arkond_subtotal':'5000000'}]}]}")
                             << "";
    }

    void detailJadwal()
    {
        QFETCH(QByteArray, jawaban);
        QFETCH(QString, teks);
        kavera->server.jawab(kDetailKontrak, JawabanUji::json(jawaban));
        buka();
        // The contracts are sorted newest first, so index 1 is KTR/01, whose number and date are
        // checked below.
        layar->bukaKontrak(layar->kontrak()->at(1));
        RincianPpjb *d = nullptr;
        QTRY_VERIFY((d = bingkai->window()->findChild<RincianPpjb *>()));
        QTRY_VERIFY_WITH_TIMEOUT(d->selesai(), 20000);
        QCOMPARE(d->judul(), QStringLiteral("KTR/01"));
        QCOMPARE(d->subjudul(), QStringLiteral("Senin, 5 Januari 2026"));
        if (!teks.isEmpty())
            QVERIFY2(d->teksJadwal().startsWith(teks), qPrintable(d->teksJadwal()));
        else {
            QVERIFY(d->tabel());
            // The term has no due date, so its third cell is a dash. The percentage keeps its
            // decimal and the amount is grouped by the same ribuan() the check uses.
            QCOMPARE(d->tabel()->teksBaris(0),
                     (QStringList{"1", "Booking Fee", "–", "12.5%", QStringLiteral("Rp ") + ribuan(5000000)}));
        }
        // the dialog closes with its page
        QPointer<RincianPpjb> dp(d);
        // The dialog is still open here. Destroying the frame has to take it along, and the
        // guarded pointer turns null once that has happened.
        bingkai.reset();
        layar = nullptr;
        QTRY_VERIFY(!dp);
    }

    // The guide's anchors, as the pages mark them (name and guide property), on the shown
    // control of each layout.
    void titikPanduan_data()
    {
        QTest::addColumn<int>("lebar");
        QTest::newRow("lebar") << 1280;
        QTest::newRow("sempit") << 600;
    }
    void titikPanduan()
    {
        QFETCH(int, lebar);
        buka(lebar);
        // Collects the object names of the visible widgets marked with this guide id. Hidden
        // widgets count for nothing, and two visible ones with the same id would give two names
        // and fail the comparison.
        const auto titik = [&](const QString &id) {
            QStringList nama;
            for (QWidget *w : bingkai->findChildren<QWidget *>())
                if (w->property("titikPanduan").toString() == id && w->isVisibleTo(bingkai.get()))
                    nama.append(w->objectName());
            return nama;
        };
        // The reload action has one control with text and one with only an icon, both under the
        // same guide id. At 1280 the first is expected and at 600 the second.
        QCOMPARE(titik(QStringLiteral("muatUlang")),
                 QStringList{lebar > 700 ? QStringLiteral("muatUlang") : QStringLiteral("muatUlangIkon")});
        QCOMPARE(titik(QStringLiteral("kontrak.tab")), QStringList{QStringLiteral("kontrak.tab")});
        QCOMPARE(titik(QStringLiteral("ringkasan")), QStringList{QStringLiteral("ringkasan")});
        QCOMPARE(titik(QStringLiteral("tabel")), QStringList{QStringLiteral("tabel")});
        layar->pilihTampilan(1);
        // The ready view has no tiles, so their anchor must disappear while the table's stays. The
        // wait allows for the switch between the views not being finished at once.
        QTRY_COMPARE(titik(QStringLiteral("ringkasan")), QStringList());
        QTRY_COMPARE(titik(QStringLiteral("tabel")), QStringList{QStringLiteral("tabel")});
    }

    // ---- the preview

    // Arrived: the rows, the amounts, the schedule texts, then a create: the snack, true, reload.
    void pratinjauBuat()
    {
        buka();
        layar->pilihTampilan(1);
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        PratinjauKontrak *p = bukaPratinjau(hasil);
        QTRY_VERIFY_WITH_TIMEOUT(p->nomorSelesai() == 1, 20000);
        QCOMPARE(p->teksNomor(), QStringLiteral("KTR/TS/2603/0001"));
        // The heading comes from the list row that was opened, BK/02. The labels checked further
        // down come from the detail answer, which describes unit D-1.
        QCOMPARE(p->subjudul(), QStringLiteral("BK/02  ·  Andi  ·  D-2"));
        QVERIFY(p->tombolBuat()->isEnabled());
        const auto *tabel = p->findChild<TabelJadwal *>();
        QVERIFY(tabel);
        QCOMPARE(tabel->teksBaris(0).at(3), QStringLiteral("12.5%"));
        QCOMPARE(tabel->teksBaris(1).at(3), QStringLiteral("10%"));
        QStringList ringkasan;
        for (const SummaryRow *s : p->findChildren<SummaryRow *>())
            ringkasan.append(QString::number(s->jumlah()));
        // 350000000.5 is rounded up to 350000001, the negative discount keeps its sign, and
        // 40000000 is the sum of the two terms, 5000000 and 35000000.
        QCOMPARE(ringkasan, (QStringList{"350000001", "-500000", "5000000", "40000000"}));
        QStringList label;
        for (const BarisLabel *b : p->findChildren<BarisLabel *>())
            label.append(b->label() + u'=' + b->nilai());
        // crbyr_nama holds only spaces, so it counts as missing and cara_bayar is shown in its
        // place.
        QVERIFY(label.contains(QStringLiteral("Cara bayar=KPR")));
        QVERIFY(label.contains(QStringLiteral("Unit=D-1 · Melati Indah · 36/72")));

        // "Ubah" opens the date picker on the contract date, from 1 January of last year to 1
        // January of next year; a day picked there asks for its number
        kavera->server.jawab(kNomor, JawabanUji::json(j("{'status':true,'new_kontrak_nomor':''}")));
        const QDate hari = QDate::currentDate();
        p->tombolUbah()->klik();
        QCalendarWidget *kal = nullptr;
        QTRY_VERIFY((kal = bingkai->window()->findChild<QCalendarWidget *>(QStringLiteral("kalender"))));
        QCOMPARE(kal->selectedDate(), hari);
        QCOMPARE(kal->minimumDate(), QDate(hari.year() - 1, 1, 1));
        QCOMPARE(kal->maximumDate(), QDate(hari.year() + 1, 1, 1));
        QVERIFY(kal->parentWidget()->findChildren<TeksTema *>().first()->teks() == u"Tanggal kontrak");
        // Emitting the calendar's signal stands for choosing a day. Three days back lies inside
        // the allowed range whatever today is, as that range begins on 1 January of last year.
        Q_EMIT kal->activated(hari.addDays(-3));
        QTRY_VERIFY_WITH_TIMEOUT(p->nomorSelesai() == 2, 20000);
        QCOMPARE(kavera->terakhirKe(kNomor).field(QStringLiteral("arkon_tgl")), ymd(QDate::currentDate().addDays(-3)));
        // An empty number is no failure: the dialog says it will be made automatically, and the
        // create further down is posted with an empty arkon_no.
        QCOMPARE(p->teksNomor(), QStringLiteral("(dibuat otomatis)"));

        // Read before the create, since the reload may already be finished by the time the result
        // is seen.
        const int muatSebelum = layar->jumlahSelesai();
        p->buat();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        // The outer optional tells whether the dialog has answered, the inner one is the answer
        // itself, so two steps lead to the optional that is compared.
        QCOMPARE(**hasil, std::optional<bool>(true));
        // The text before the dash is empty because the contract was created without a number.
        QCOMPARE(snack::sekarang(layar), QStringLiteral(" — Kontrak tersimpan"));
        QCOMPARE(kavera->terakhirKe(kCreate).field(QStringLiteral("arkon_no")), QString());
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() > muatSebelum, 20000);
    }

    // While the create runs the dialog cannot be closed (its close button, a tap outside, Escape);
    // the page reloads once it is answered.
    void pratinjauSibukTakBisaDitutup()
    {
        buka();
        // The delay of 1500 ms leaves time for the checks on the busy dialog before the answer
        // ends it.
        kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':true,'message':'OK'}")).ditunda(1500));
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        PratinjauKontrak *p = bukaPratinjau(hasil);
        QTRY_VERIFY_WITH_TIMEOUT(p->nomorSelesai() == 1, 20000);
        p->buat();
        QTRY_VERIFY_WITH_TIMEOUT(kavera->server.jumlah(kCreate) == 1 || p->sibuk(), 20000);
        QVERIFY(p->sibuk());
        QCOMPARE(p->tombolBuat()->label(), QStringLiteral("Membuat…"));
        QVERIFY(!p->tombolTutup()->isEnabled());
        QVERIFY(!p->tombolTutupKaki()->isEnabled());
        QVERIFY(!p->dialog()->barrierDismissible());
        // The key is sent while the create is still waiting; the missing result right after it
        // shows that the dialog has not closed.
        QTest::keyClick(p->dialog(), Qt::Key_Escape);
        QVERIFY(!hasil->has_value());
        const int muatSebelum = layar->jumlahSelesai();
        QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
        QCOMPARE(**hasil, std::optional<bool>(true));
        QTRY_VERIFY_WITH_TIMEOUT(layar->jumlahSelesai() > muatSebelum, 20000);
    }

    // Failures keep the dialog open, not busy, with the exact texts; nothing is posted where the
    // body cannot be made.
    void pratinjauGagal_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QByteArray>("nomor");
        QTest::addColumn<QByteArray>("create");
        QTest::addColumn<QString>("galat");
        QTest::addColumn<int>("posting");
        // The last column is the number of creates that reach the server. A failed number or an
        // unreadable discount list stops the create before it is sent, giving 0; a refusal by the
        // server needs the post, giving 1.
        QTest::newRow("nomor gagal") << detailBooking() << j("{'status':false,'message':'Nomor habis'}")
                                     << j("{'status':true}") << "Nomor kontrak tidak dapat diambil: Nomor habis" << 0;
        QTest::newRow("ditolak") << detailBooking() << j("{'status':true,'new_kontrak_nomor':'K1'}")
                                 << j("{'status':false,'message':'Nomor sudah dipakai'}") << "Nomor sudah dipakai" << 1;
        QTest::newRow("daftar diskon rusak")
            << detailBooking(",'list_diskon':'rusak'") << j("{'status':true,'new_kontrak_nomor':'K1'}")
            << j("{'status':true}") << "list_diskon" << 0;
    }

    void pratinjauGagal()
    {
        QFETCH(QByteArray, detail);
        QFETCH(QByteArray, nomor);
        QFETCH(QByteArray, create);
        QFETCH(QString, galat);
        QFETCH(int, posting);
        kavera->server.jawab(kDetailBooking, JawabanUji::json(detail));
        kavera->server.jawab(kCreate, JawabanUji::json(create));
        buka();
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        kavera->server.jawab(kNomor, JawabanUji::json(nomor));
        PratinjauKontrak *p = bukaPratinjau(hasil);
        // A number request that fails counts as finished too, so this wait serves the rows with
        // and without a number.
        QTRY_VERIFY_WITH_TIMEOUT(p->nomorSelesai() == 1, 20000);
        // "Nomor sudah dipakai" also begins with "Nomor", but there the number was fetched and the
        // create refused. The count of 0 posts singles out the row where the number itself failed.
        if (posting == 0 && galat.startsWith(u"Nomor"))
            QCOMPARE(p->teksNomor(), QStringLiteral("Tidak dapat diambil"));
        // The error text's room grows into place: heights between none and its whole one.
        QList<int> tinggi;
        // Installed before buat() so that the first steps of the growth are recorded too. The
        // parent is watched because it is the one that grows; the error text inside has its full
        // height.
        PenyadapUkuran penyadap(p->teksGalat()->parentWidget(), &tinggi);
        p->buat();
        QTRY_VERIFY_WITH_TIMEOUT(p->galat().has_value(), 20000);
        QVERIFY2(p->galat()->contains(galat), qPrintable(*p->galat()));
        QVERIFY(p->teksGalat()->isVisible());
        QTRY_COMPARE(p->teksGalat()->parentWidget()->height(), p->teksGalat()->height());
        // In view and focused in the window of 1280×800.
        QTRY_VERIFY(uji::pesanTampak(p->teksGalat()));
        QVERIFY(p->teksGalat()->height() > 0);
        // At least one recorded height must lie strictly between zero and the final one. A panel
        // that jumped open in one step would leave no such height.
        QVERIFY2(
            std::any_of(tinggi.begin(), tinggi.end(), [&](int h) { return h > 0 && h < p->teksGalat()->height(); }),
            qPrintable(QString::number(tinggi.size())));
        QVERIFY(!p->sibuk());
        QVERIFY(p->tombolBuat()->isEnabled());
        QVERIFY(p->tombolTutup()->isEnabled());
        QCOMPARE(p->tombolBuat()->label(), QStringLiteral("Buat Kontrak"));
        QCOMPARE(kavera->server.jumlah(kCreate), posting);
        // No result means the dialog is still waiting for the user, who can change something and
        // try again.
        QVERIFY(!hasil->has_value());
    }

    // A detail that cannot be read: its failure, no number, "Buat Kontrak" off.
    void pratinjauDetailGagal()
    {
        // The schedule is an object where a list is expected, which makes the whole detail
        // unreadable.
        kavera->server.jawab(kDetailBooking, JawabanUji::json(j("{'status':true,'booking':[{'book_id':'70001',"
                                                                "'jadwal_pembayaran_cicilan':{'a':1}}]}")));
        buka();
        auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
        PratinjauKontrak *p = bukaPratinjau(hasil);
        QTRY_VERIFY_WITH_TIMEOUT(p->galatDetail().has_value(), 20000);
        auto *t = p->findChild<TeksTema *>(QStringLiteral("pratinjau.gagal"));
        QVERIFY(t);
        QVERIFY(t->teks().startsWith(QStringLiteral("Data booking tidak dapat dimuat: ")));
        QVERIFY(!p->tombolBuat()->isEnabled());
        // The number is only asked for once the detail is there, so a failed detail leaves this
        // path without a request.
        QCOMPARE(kavera->server.jumlah(kNomor), 0);
        p->tombolTutupKaki()->klik();
        QTRY_VERIFY(hasil->has_value());
        // Closing without a contract answers false, not an empty value.
        QCOMPARE(**hasil, std::optional<bool>(false));
    }

    // Pictures for review (LOTWISE_GAMBAR names the folder): both views, the detail and the
    // preview, wide and narrow, light and dark.
    void gambar()
    {
        // Without a folder the test is skipped, so an ordinary run writes no files.
        const QString keluar = uji::folderGambar();
        if (keluar.isEmpty())
            QSKIP("LOTWISE_GAMBAR not set");
        for (bool gelap : {false, true}) {
            uji::terapkanTema(gelap);
            for (int lebar : {1280, 600}) {
                const QString akhir = QString::number(lebar) + (gelap ? u"_gelap.png"_qs : u"_terang.png"_qs);
                // Set inside the loop because each round ends with a new server that knows only
                // the default answers.
                kavera->server.jawab(
                    kDetailKontrak,
                    JawabanUji::json(j("{'status':true,'kontrak':[{'arkon_id':'1','jadwal_pembayaran_cicilan':"
                                       "[{'arkond_termin':'1','link_nama':'Booking Fee','arkond_tgl':"
                                       "'2026-01-05','arkond_persen':'1.5','arkond_subtotal':'5000000'},"
                                       "{'arkond_termin':'2','link_nama':'Uang Muka','arkond_persen':'10',"
                                       "'arkond_subtotal':'35000000'}]}]}")));
                buka(lebar);
                bingkai->resize(lebar, lebar > 700 ? 800 : 900);
                // The page is resized after its first load, so the layout has to come to rest
                // before the picture is taken.
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kontrak_daftar_"_qs + akhir));
                layar->pilihTampilan(1);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kontrak_siap_"_qs + akhir));
                layar->bukaKontrak(layar->kontrak()->at(1));
                RincianPpjb *d = nullptr;
                QTRY_VERIFY((d = bingkai->window()->findChild<RincianPpjb *>()));
                QTRY_VERIFY_WITH_TIMEOUT(d->selesai(), 20000);
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kontrak_detail_"_qs + akhir));
                d->dialog()->tutup();
                // The closed detail must be gone before the preview opens, or it would still be in
                // the next pictures.
                QTRY_VERIFY(!bingkai->window()->findChild<RincianPpjb *>());
                // The preview while the booking's detail loads, ready, busy with the create and
                // refused.
                const auto simpan = [&](const QString &nama) {
                    // For states that come to rest. Those that keep moving, loading and busy, are
                    // saved directly after a fixed wait, since waiting for stillness would outlast
                    // the state to be shown.
                    return uji::tungguGerakDiam(bingkai.get()) &&
                           diLatar(bingkai.get()).save(keluar + u"/kontrak_pratinjau_"_qs + nama + u"_"_qs + akhir);
                };
                kavera->server.jawab(kDetailBooking, JawabanUji::json(detailBooking()).ditunda(3000));
                auto hasil = std::make_shared<std::optional<std::optional<bool>>>();
                PratinjauKontrak *p = bukaPratinjau(hasil);
                // Its placeholder moves until the detail comes, 3000 ms after the request.
                QTest::qWait(600);
                // 600 ms after opening, the answer due at 3000 ms is still out, so the placeholder
                // is what gets drawn.
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kontrak_pratinjau_memuat_"_qs + akhir));
                p->dialog()->tutup();
                QTRY_VERIFY(hasil->has_value());
                QTRY_VERIFY(!bingkai->window()->findChild<PratinjauKontrak *>());
                kavera->server.jawab(kDetailBooking, JawabanUji::json(detailBooking()));
                kavera->server.jawab(kCreate, JawabanUji::json(j("{'status':true,'message':'OK'}")).ditunda(2000));
                // The earlier result already holds the answer of the closed preview. Reusing it
                // would end the next wait for a result at once.
                hasil = std::make_shared<std::optional<std::optional<bool>>>();
                p = bukaPratinjau(hasil);
                QTRY_VERIFY_WITH_TIMEOUT(p->nomorSelesai() == 1, 20000);
                QVERIFY(simpan(u"siap"_qs));
                p->buat();
                QTRY_VERIFY_WITH_TIMEOUT(p->sibuk(), 20000);
                // Its progress circle turns until the answer, due 2000 ms after the post.
                QTest::qWait(500);
                QVERIFY(diLatar(bingkai.get()).save(keluar + u"/kontrak_pratinjau_sibuk_"_qs + akhir));
                QTRY_VERIFY_WITH_TIMEOUT(hasil->has_value(), 20000);
                QTRY_VERIFY(!bingkai->window()->findChild<PratinjauKontrak *>());
                QVERIFY(uji::tungguGerakDiam(bingkai.get()));
                // The third preview is refused by the server, so it stays open with the error text
                // and has to be closed by hand after the picture.
                kavera->server.jawab(
                    kCreate, JawabanUji::json(j("{'status':false,'message':'Booking ini sudah memiliki kontrak.'}")));
                hasil = std::make_shared<std::optional<std::optional<bool>>>();
                p = bukaPratinjau(hasil);
                QTRY_VERIFY_WITH_TIMEOUT(p->nomorSelesai() == 1, 20000);
                p->buat();
                QTRY_VERIFY_WITH_TIMEOUT(p->galat().has_value(), 20000);
                QVERIFY(simpan(u"galat"_qs));
                p->dialog()->tutup();
                QTRY_VERIFY(hasil->has_value());
                QTRY_VERIFY(!bingkai->window()->findChild<PratinjauKontrak *>());
                // Each combination of theme and width starts with a new page and server, as a
                // separate test would. init() puts the default theme back, so the one of this
                // round is applied again afterwards.
                cleanup();
                init();
                uji::terapkanTema(gelap);
            }
        }
        uji::terapkanTema();
    }
};

// Supplies main() with a widget application, which the windows, pictures and key events above
// need.
QTEST_MAIN(KontrakScreenTest)
#include "kontrak_screen_test.moc"
