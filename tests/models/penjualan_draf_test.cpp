/*
 * Checks two ways of building a PenjualanInput: from a saved draft (toJson, text, fromJson) and
 * from a booking row (dariBooking). Draft tests start from a sale with its fields filled, an empty
 * object or small odd JSON, and compare fields, derived schedules and the JSON written again.
 * Booking tests merge a few keys over one base row and compare the form fields that come out.
 * Helpers flatten records to short strings so that a failure shows readable values. The tests
 * share no changing state: each builds its own sale, so their order does not matter.
 */
#include "models/penjualan.h"

#include "models/baris.h"
#include "models/booking.h"

#include "json_uji.h"
#include "utils/format.h"
#include "utils/json.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::objek;
namespace bj = boost::json;

namespace {

// Boost.JSON objects iterate in insertion order, so the list shows the order in which toJson added
// its keys. Comparing it with QCOMPARE therefore checks the order as well as the names.
QStringList kunci(const bj::object &o)
{
    QStringList out;
    // A key is a string view with its own length, so the size is passed on instead of relying on a
    // terminating zero.
    for (const auto &kv : o)
        out << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return out;
}

// Through the text form, as the draft store keeps it.
PenjualanInput lewatTeks(const PenjualanInput &p, const QString &id = QStringLiteral("d9"))
{
    // Going through text matters: number kinds, escapes and nulls are parsed again, which handing
    // the object straight to fromJson would not exercise.
    const std::string teks = json::tulis(p.toJson());
    const auto o = json::uraiObjek(teks);
    // QVERIFY and QCOMPARE return without a value on failure, so they do not fit a function that
    // returns a sale; hence the assert here.
    Q_ASSERT(o);
    return PenjualanInput::fromJson(id, *o);
}

// A sale with every draft field away from its initial value.
PenjualanInput saleLengkap()
{
    // The id "d1" is no part of the JSON; bolakBalik reads the draft back under "d9" to show that.
    // bookId stays empty here because it is not saved either.
    PenjualanInput p(QDate(2024, 3, 5), QStringLiteral("d1"));
    p.tab = TabForm::jadwal;
    p.proyek =
        Proyek{QStringLiteral("1"), QStringLiteral("Griya Asri"), 12, {}, {}, {}, QStringLiteral("http://x/l.png")};
    p.jatuhTempo = QDate(2024, 3, 20);
    p.bookNo.setTeks(QStringLiteral("BK/009"));
    p.nomorManual = true;
    p.konsumenId = QStringLiteral("77");
    p.konsumenKode = QStringLiteral("C-77");
    // The order must match teksKonsumen(): name, identity number, phone, tax number, mail,
    // profession, its description, address, mailing address. The loop below pairs them by
    // position, so a field added to teksKonsumen() needs a text here too, otherwise teks[k] runs
    // past the end.
    const QStringList teks{QStringLiteral("Budi"), QStringLiteral("3201"),      QStringLiteral("0812"),
                           QStringLiteral("01.2"), QStringLiteral("b@x.id"),    QStringLiteral("Guru"),
                           QStringLiteral("SD 1"), QStringLiteral("Jl. Mawar"), QStringLiteral("Jl. Melati")};
    const auto konsumen = p.teksKonsumen();
    for (qsizetype k = 0; k < konsumen.size(); ++k)
        konsumen[k]->setTeks(teks[k]);
    p.marketing = MarketingItem{QStringLiteral("5"), QStringLiteral("Sari"), QStringLiteral("A"), QStringLiteral("7"),
                                QStringLiteral("Andi")};
    p.koordinator = Koordinator{QStringLiteral("7"), QStringLiteral("Andi"), false};
    Unit u;
    u.id = QStringLiteral("u1");
    u.proyekId = QStringLiteral("1");
    u.proyek = QStringLiteral("Griya Asri");
    u.tipe = QStringLiteral("36/72");
    u.blok = QStringLiteral("A-1");
    u.hargaStandar = 250000000;
    u.tags = {UnitTag{QStringLiteral("3"), QStringLiteral("Hoek"), QStringLiteral("#ff0000")}};
    p.unit = u;
    p.caraBayar =
        CaraBayar{QStringLiteral("42"), QStringLiteral("KPR"), QStringLiteral("KPR Bank"), {QStringLiteral("1")}};
    HargaUnit h;
    h.harga = 250000000;
    h.consAdd4 = QStringLiteral("x");
    h.terminAngsuran = 12;
    h.bookingFee = 5000000;
    h.ppn = 12.5;
    h.titipan = {objek("{'link_id':'9','ttpd_ttp_nom':1000}")};
    p.hargaUnit = h;
    // Texts are set as a user types them, with dots between thousands and a decimal comma. The
    // amounts agree: 250,000,000 + 10,000,000 = 260,000,000, of which 2.5% is the discount of
    // 6,500,000 and 10% the down payment of 26,000,000.
    p.hargaStandar.setTeks(QStringLiteral("250.000.000"));
    p.tambahan.setTeks(QStringLiteral("10.000.000"));
    p.diskonPersen.setTeks(QStringLiteral("2,5"));
    p.diskon.setTeks(QStringLiteral("6.500.000"));
    p.ppnAktif = true;
    p.ppnPersen.setTeks(QStringLiteral("12,5"));
    p.biayaLain.setTeks(QStringLiteral("1.000.000"));
    // The text is given with outer blanks; whatever the field keeps of them must come back
    // unchanged, since bolakBalik compares it with the original sale.
    p.keterangan.setTeks(QStringLiteral(" catatan "));
    p.umPersen.setTeks(QStringLiteral("10"));
    p.uangMuka.setTeks(QStringLiteral("26.000.000"));
    p.diskonUm.setTeks(QStringLiteral("500.000"));
    // This flag and biayaLainKeUm start as true, so false is the value that proves they were
    // stored. With true, a reader that ignored the key would still pass.
    p.bookingFeeTermasuk = false;
    p.bookingFee.setTeks(QStringLiteral("5.000.000"));
    p.terminUm = 3;
    p.terminAngsuran = 24;
    p.biayaLainKeUm = false;
    // Without this flag the manual key is not expected in the JSON; its presence is what turns the
    // flag on again when reading.
    p.manualAktif = true;
    p.manual.append(TerminManual(labelBiaya::uangMuka, kodeBiaya::uangMuka, QDate(2024, 4, 1), 1500000));
    // An amount of 0 takes two forms: the JSON holds the number 0, while the field shows an empty
    // text. urutanKunci checks the first and bolakBalik the second.
    p.manual.append(TerminManual(labelBiaya::angsuran, kodeBiaya::angsuran, QDate(2024, 5, 1), 0));
    p.titipan.append(ItemTitipan(
        JenisTitipan{QStringLiteral("9"), QStringLiteral("Notaris"), QStringLiteral("uang_titipan_notaris")},
        QDate(2024, 6, 1), 3000000, 2));
    // A deposit item whose kind is not chosen yet must survive too. It is written with a null
    // jenis, amount 0 and one term.
    p.titipan.append(ItemTitipan(std::nullopt, QDate(2024, 7, 1)));
    // Status and message belong together: the JSON has no status key, so a sale reads back as
    // failed because gagal holds a message.
    p.status = KirimStatus::failed;
    p.gagal = QStringLiteral("Nomor booking sudah dipakai");
    return p;
}

// Takes a non-const sale because teksKonsumen() and teksHarga() give pointers through which the
// fields can also be written. The result has a fixed order, so two sales can be compared as plain
// lists.
QStringList teksSemua(PenjualanInput &p)
{
    QStringList out{p.bookNo.teks(), p.keterangan.teks()};
    for (TeksIsian *t : p.teksKonsumen())
        out << t->teks();
    for (TeksIsian *t : p.teksHarga())
        out << t->teks();
    return out;
}

// One row of the hand-kept schedule as text, so that expected rows can be written as four
// literals. tempo is yyyy-mm-dd, and nominal is what the field shows: "1.500.000", or "" for zero.
struct BarisManual {
    QString jenis, jenisId, tempo, nominal;
    // QList compares its elements with this operator. Being defaulted, it takes in a newly added
    // member without further work.
    bool operator==(const BarisManual &) const = default;
};

QList<BarisManual> manualDari(const PenjualanInput &p)
{
    QList<BarisManual> out;
    for (const auto &m : p.manual)
        out.append({m.jenis, m.jenisId, ymd(m.tempo), m.nominal.teks()});
    return out;
}

// "id nominal termin yyyy-mm-dd" of each deposit item ("-" for no kind).
QStringList titipanDari(const PenjualanInput &p)
{
    // An item without an amount leaves two blanks in a row, because the empty text still stands
    // between its separators: "-  1 2024-07-01" is no kind, no amount, one term.
    QStringList out;
    for (const auto &t : p.titipan)
        out << (t.jenis ? t.jenis->id : QStringLiteral("-")) + u' ' + t.nominal.teks() + u' ' +
                   QString::number(t.termin) + u' ' + ymd(t.mulai);
    return out;
}

// A booking row with the usual keys; `tambah` (JSON with ') is merged over it.
BookingDetail booking(const char *tambah = "{}")
{
    // Several values are odd on purpose: book_no has outer blanks, cus_hp is empty so that the
    // phone comes from cus_telp, and amounts appear both as text ('250000000') and as a number
    // (book_nom_disc2). A test that relies on one of these values breaks when the base row
    // changes.
    bj::object o = objek("{'book_id':'B5','book_tgl':'2024-02-01 10:00:00','book_jthtempo':'2024-02-20',"
                         "'book_no':' BK/001 ','cus_id':'77','cus_kd':'C-77','cus_nm':'Budi','cus_identitas':'3201',"
                         "'cus_hp':'','cus_telp':'021-555','cus_npwp':'01.2','cus_mail':'b@x.id','cus_profesi':'Guru',"
                         "'cus_profesi_desc':'SD','cus_alm':'Jl. Mawar','cus_alm_surat':'Jl. Melati',"
                         "'book_ket':'catatan','book_exclude':'1','mrk_id':'5','mrk_nm':'Sari','mrk_group':'A',"
                         "'kry_id2':'7','comrk_nm':'Andi','prop_id':'u1','prj_id':'1','prj_nm':'Griya',"
                         "'spjns_id':'2','pjns_nm':'Rumah','tp_id':'t36','sprop_type':'36/72','sprop_cluster':'Melati',"
                         "'sprop_blok':'A-1','sprop_luas_b':'36','sprop_luas_t':'72','subkategori_nama':'Hoek',"
                         "'book_nom_jual':'250000000','book_nom_tb':'10000000','book_disc':'0','book_nom_disc2':0,"
                         "'book_nom':'5000000','disc_um':'','ppn_persen':'11.00','nom_um':'30000000',"
                         "'book_stat':'2','prospek_id':null,'sims_id':12,"
                         "'jadwal_pembayaran_cicilan':[],'jadwal_pembayaran_titipan':[]}");
    // A key already in the row gets the new value and a new key is added. Nothing can be removed
    // this way: passing null gives a key with null, which is not the same as a missing key.
    for (const auto &kv : objek(tambah))
        o[kv.key()] = kv.value();
    return BookingDetail::fromJson(o);
}

// Just the id differs between payment methods made here, since dariBooking is tested for its
// choice by id: "42" is treated differently from "6" in bookingUangMuka.
CaraBayar cara(const char *id)
{
    return CaraBayar{QString::fromLatin1(id), QStringLiteral("Cara"), QStringLiteral("Cara"), {}};
}

// The project handed to dariBooking in the booking tests; bookingDasar expects it back unchanged
// as the sale's project.
const Proyek griya{QStringLiteral("1"), QStringLiteral("Griya"), 0, {}, {}, {}, {}};

} // namespace

// Qt Test calls the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row and reads
// its columns with QFETCH.
class PenjualanDrafTest : public QObject {
    Q_OBJECT

private slots:
    void urutanKunci();
    void bolakBalik();
    void statusKirim_data();
    void statusKirim();
    void drafKosong();
    void bacaNilai_data();
    void bacaNilai();
    void manualDanTitipan();
    void bookingDasar();
    void bookingUrutanCicilan();
    void bookingTitipanGabung();
    void bookingJumlahLuar_data();
    void bookingJumlahLuar();
    void bookingUangMuka_data();
    void bookingUangMuka();
    void bookingTanggalKosong();
    void drafTanggalLuarKalender_data();
    void drafTanggalLuarKalender();
};

void PenjualanDrafTest::urutanKunci()
{
    const PenjualanInput p = saleLengkap();
    // The complete key list of a draft, in writing order. draftId, bookId, the status and
    // manualAktif have no key: the first comes from the caller of fromJson, and the last two are
    // derived from gagal and manual.
    const QStringList semua{"v",
                            "tab",
                            "proyek",
                            "tanggal",
                            "jatuhTempo",
                            "bookNo",
                            "nomorManual",
                            "konsumenId",
                            "konsumenKode",
                            "nama",
                            "nik",
                            "hp",
                            "npwp",
                            "email",
                            "profesi",
                            "profesiDesc",
                            "alamat",
                            "alamatSurat",
                            "marketing",
                            "koordinator",
                            "unit",
                            "caraBayar",
                            "hargaUnit",
                            "hargaStandar",
                            "tambahan",
                            "diskonPersen",
                            "diskon",
                            "ppnAktif",
                            "ppnPersen",
                            "biayaLain",
                            "keterangan",
                            "umPersen",
                            "uangMuka",
                            "diskonUm",
                            "bookingFeeTermasuk",
                            "bookingFee",
                            "terminUm",
                            "terminAngsuran",
                            "biayaLainKeUm",
                            "manual",
                            "titipan",
                            "gagal"};
    const bj::object o = p.toJson();
    QCOMPARE(kunci(o), semua);
    // as_int64 demands a signed integer value, so a version written as text or as a fraction fails
    // here.
    QCOMPARE(o.at("v").as_int64(), 1);
    QCOMPARE(json::q(o.at("tab").as_string()), QStringLiteral("jadwal"));
    QCOMPARE(json::q(o.at("tanggal").as_string()), QStringLiteral("2024-03-05"));
    // Comparing the written text also fixes the inner key order and the kinds of value: ids are
    // strings ("83") while amounts are bare numbers (1500000).
    QCOMPARE(
        QString::fromStdString(json::tulis(o.at("manual"))),
        QStringLiteral("[{\"jenis\":\"Uang Muka\",\"jenisId\":\"83\",\"tempo\":\"2024-04-01\",\"nominal\":1500000},"
                       "{\"jenis\":\"Angsuran\",\"jenisId\":\"69\",\"tempo\":\"2024-05-01\",\"nominal\":0}]"));
    QCOMPARE(QString::fromStdString(json::tulis(o.at("titipan"))),
             QStringLiteral(
                 "[{\"jenis\":{\"link_id\":\"9\",\"link_nama\":\"Notaris\",\"link_acuan\":\"uang_titipan_notaris\"},"
                 "\"nominal\":3000000,\"termin\":2,\"mulai\":\"2024-06-01\"},"
                 "{\"jenis\":null,\"nominal\":0,\"termin\":1,\"mulai\":\"2024-07-01\"}]"));

    // A new sale: no nomorManual, no manual, nulls for the records and gagal; no bookId ever.
    PenjualanInput baru(QDate(2024, 3, 5), QStringLiteral("d2"));
    // Set so that the key comparison below can catch a bookId that slips into the draft.
    baru.bookId = QStringLiteral("B1");
    const bj::object b = baru.toJson();
    // Removing names keeps the order of the rest, so the shorter draft must follow the same
    // sequence as the full one.
    QStringList tanpa = semua;
    tanpa.removeAll(QStringLiteral("nomorManual"));
    tanpa.removeAll(QStringLiteral("manual"));
    QCOMPARE(kunci(b), tanpa);
    // Unset records must be present with null, not left out; the key list above would already fail
    // if they were missing. k is passed as the message to tell which key failed.
    for (const char *k : {"proyek", "marketing", "koordinator", "unit", "caraBayar", "hargaUnit", "gagal"})
        QVERIFY2(b.at(k).is_null(), k);
    QCOMPARE(b.at("ppnAktif").as_bool(), false);
    QCOMPARE(b.at("bookingFeeTermasuk").as_bool(), true);
    QCOMPARE(b.at("titipan").as_array().size(), std::size_t(0));
}

void PenjualanDrafTest::bolakBalik()
{
    PenjualanInput asli = saleLengkap();
    PenjualanInput p = lewatTeks(asli, QStringLiteral("d9"));

    // The original carries "d1"; "d9" shows that the id comes from the argument of fromJson and
    // not from the stored text.
    QCOMPARE(p.draftId, QStringLiteral("d9"));
    QCOMPARE(p.bookId, QString());
    QCOMPARE(p.tab, TabForm::jadwal);
    QCOMPARE(p.proyek,
             std::optional<Proyek>(Proyek{
                 QStringLiteral("1"), QStringLiteral("Griya Asri"), 12, {}, {}, {}, QStringLiteral("http://x/l.png")}));
    QCOMPARE(p.tanggal, QDate(2024, 3, 5));
    QCOMPARE(p.jatuhTempo, QDate(2024, 3, 20));
    QCOMPARE(p.nomorManual, true);
    QCOMPARE(p.konsumenId, QStringLiteral("77"));
    QCOMPARE(p.konsumenKode, QStringLiteral("C-77"));
    // Compares the texts as they stand in the fields, so a reader that reformatted "2,5" or
    // "250.000.000" would be noticed.
    QCOMPARE(teksSemua(p), teksSemua(asli));
    QCOMPARE(p.marketing, asli.marketing);
    QVERIFY(p.koordinator);
    QCOMPARE(p.koordinator->nama, QStringLiteral("Andi"));
    QCOMPARE(p.unit, asli.unit);
    QCOMPARE(p.caraBayar, asli.caraBayar);
    QCOMPARE(p.hargaUnit, asli.hargaUnit);
    QCOMPARE(p.ppnAktif, true);
    QCOMPARE(p.bookingFeeTermasuk, false);
    QCOMPARE(p.terminUm, 3);
    QCOMPARE(p.terminAngsuran, 24);
    QCOMPARE(p.biayaLainKeUm, false);
    QCOMPARE(p.manualAktif, true);
    // The second amount was stored as 0 and comes back as an empty field, not as "0".
    QCOMPARE(manualDari(p), (QList<BarisManual>{{"Uang Muka", "83", "2024-04-01", "1.500.000"},
                                                {"Angsuran", "69", "2024-05-01", ""}}));
    QCOMPARE(titipanDari(p), (QStringList{"9 3.000.000 2 2024-06-01", "-  1 2024-07-01"}));
    QCOMPARE(p.titipan.first().jenis->acuan, QStringLiteral("uang_titipan_notaris"));
    QCOMPARE(p.status, KirimStatus::failed);
    QCOMPARE(p.gagal, std::optional<QString>(QStringLiteral("Nomor booking sudah dipakai")));
    // The derived values follow: the same schedule and bodies.
    QCOMPARE(p.jadwal(), asli.jadwal());
    QCOMPARE(p.jadwalTitipan(), asli.jadwalTitipan());
    // Object equality in Boost.JSON ignores key order, so this says that a second save holds the
    // same content; the order itself is held by urutanKunci.
    QCOMPARE(p.toJson(), asli.toJson());
}

void PenjualanDrafTest::statusKirim_data()
{
    // The statuses travel as int because a plain int column needs no metatype registration for the
    // enum; statusKirim casts it back.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kembali");
    QTest::addColumn<bool>("adaGagal");
    QTest::newRow("draft") << int(KirimStatus::draft) << int(KirimStatus::draft) << false;
    // Sending and success do not outlive a save: both come back as draft, and failed is the one
    // status that is restored.
    QTest::newRow("sending jadi draft") << int(KirimStatus::sending) << int(KirimStatus::draft) << false;
    QTest::newRow("success jadi draft") << int(KirimStatus::success) << int(KirimStatus::draft) << false;
    QTest::newRow("failed") << int(KirimStatus::failed) << int(KirimStatus::failed) << true;
}

void PenjualanDrafTest::statusKirim()
{
    QFETCH(int, status);
    QFETCH(int, kembali);
    QFETCH(bool, adaGagal);
    PenjualanInput p(QDate(2024, 1, 1), QStringLiteral("d"));
    p.status = KirimStatus(status);
    // Given in every row, including those that did not fail. The rows with adaGagal false thus
    // prove that a leftover message is dropped unless the status is failed; if it were saved, the
    // draft would read back as failed.
    p.gagal = QStringLiteral("Gagal kirim");
    const PenjualanInput q = lewatTeks(p);
    QCOMPARE(int(q.status), kembali);
    QCOMPARE(q.gagal.has_value(), adaGagal);
}

void PenjualanDrafTest::drafKosong()
{
    // An empty object stands for a draft with each key missing, so what follows lists the default
    // of each field.
    const PenjualanInput p = PenjualanInput::fromJson(QStringLiteral("d"), bj::object());
    const QDate hari = QDate::currentDate();
    QCOMPARE(p.tanggal, hari);
    // The due date defaults to 14 days after the sale date, a rule that the booking tests rely on
    // as well.
    QCOMPARE(p.jatuhTempo, hari.addDays(14));
    QCOMPARE(p.tab, TabForm::konsumen);
    QVERIFY(!p.proyek && !p.marketing && !p.koordinator && !p.unit && !p.caraBayar && !p.hargaUnit);
    QCOMPARE(p.nomorManual, false);
    QCOMPARE(p.ppnAktif, false);
    QCOMPARE(p.ppnPersen.teks(), QStringLiteral("11"));
    QCOMPARE(p.bookingFeeTermasuk, true);
    QCOMPARE(p.biayaLainKeUm, true);
    QCOMPARE(p.terminUm, 1);
    QCOMPARE(p.terminAngsuran, 1);
    QCOMPARE(p.manualAktif, false);
    QVERIFY(p.manual.isEmpty() && p.titipan.isEmpty());
    QCOMPARE(p.status, KirimStatus::draft);
    QVERIFY(!p.gagal);
}

// One draft key with an odd value: which field it gives.
void PenjualanDrafTest::bacaNilai_data()
{
    // draf is JSON with ' for quotes, medan names the field to look at, and hasil is its value in
    // the notation of bacaNilai: enums as their number, flags as 1 or 0, a missing record as "-".
    QTest::addColumn<QString>("draf");
    QTest::addColumn<QString>("medan");
    QTest::addColumn<QString>("hasil");
    QTest::newRow("tab tak dikenal") << "{'tab':'riwayat'}"
                                     << "tab"
                                     << "0";
    QTest::newRow("tab penjualan") << "{'tab':'penjualan'}"
                                   << "tab"
                                   << "1";
    // Fractions are cut, not rounded: 2.7 gives 2. The next row shows that a number in quotes is
    // not converted, so '3' leaves the default of 1.
    QTest::newRow("terminUm 2.7") << "{'terminUm':2.7}"
                                  << "terminUm"
                                  << "2";
    QTest::newRow("terminUm teks") << "{'terminUm':'3'}"
                                   << "terminUm"
                                   << "1";
    QTest::newRow("terminAngsuran 12") << "{'terminAngsuran':12}"
                                       << "terminAngsuran"
                                       << "12";
    // Counts are held to the steppers' range: never billions of schedule rows.
    QTest::newRow("terminUm dua miliar jadi 120") << "{'uangMuka':'1','terminUm':2147483647}"
                                                  << "terminUm"
                                                  << "120";
    // The limit has to be applied before narrowing to int. Cut to 32 bits first, 1111111111111
    // would become -1285418553 and end up as 1 instead of 120.
    QTest::newRow("terminAngsuran 13 digit jadi 120") << "{'terminAngsuran':1111111111111}"
                                                      << "terminAngsuran"
                                                      << "120";
    QTest::newRow("terminAngsuran negatif jadi 1") << "{'terminAngsuran':-4}"
                                                   << "terminAngsuran"
                                                   << "1";
    // Flags that start as false turn on for a real JSON true alone; the text 'true' and the number
    // 1 leave them off.
    QTest::newRow("nomorManual teks true") << "{'nomorManual':'true'}"
                                           << "nomorManual"
                                           << "0";
    QTest::newRow("ppnAktif 1") << "{'ppnAktif':1}"
                                << "ppnAktif"
                                << "0";
    QTest::newRow("ppnAktif true") << "{'ppnAktif':true}"
                                   << "ppnAktif"
                                   << "1";
    // Flags that start as true work the other way round: null and 0 keep them on, and just a real
    // false turns them off.
    QTest::newRow("bookingFeeTermasuk null") << "{'bookingFeeTermasuk':null}"
                                             << "bookingFeeTermasuk"
                                             << "1";
    QTest::newRow("bookingFeeTermasuk 0") << "{'bookingFeeTermasuk':0}"
                                          << "bookingFeeTermasuk"
                                          << "1";
    QTest::newRow("bookingFeeTermasuk false") << "{'bookingFeeTermasuk':false}"
                                              << "bookingFeeTermasuk"
                                              << "0";
    QTest::newRow("biayaLainKeUm false") << "{'biayaLainKeUm':false}"
                                         << "biayaLainKeUm"
                                         << "0";
    QTest::newRow("konsumenId angka") << "{'konsumenId':77}"
                                      << "konsumenId"
                                      << "77";
    QTest::newRow("konsumenKode null") << "{'konsumenKode':null}"
                                       << "konsumenKode"
                                       << "";
    // The number goes into the field as plain digits, without the dots that an amount in a manual
    // row gets.
    QTest::newRow("teks angka") << "{'hargaStandar':1500000}"
                                << "hargaStandar"
                                << "1500000";
    // null counts as missing and keeps the default "11", whereas the empty text in the next row is
    // a value of its own and clears the field.
    QTest::newRow("teks null tetap awal") << "{'ppnPersen':null}"
                                          << "ppnPersen"
                                          << "11";
    QTest::newRow("teks kosong ditulis") << "{'ppnPersen':''}"
                                         << "ppnPersen"
                                         << "";
    // Neither date can be read, so both defaults are expected. The marker "hari ini" stands for
    // today plus a due date 14 days later, since a fixed date cannot be written in the table.
    QTest::newRow("tanggal tak terbaca") << "{'tanggal':'kemarin','jatuhTempo':'2024-13-45x'}"
                                         << "tanggal"
                                         << "hari ini";
    // The default due date follows the stored sale date, not today: 2024-02-20 plus 14 days is
    // 2024-03-05, because February 2024 has 29 days.
    QTest::newRow("jatuh tempo dari tanggal") << "{'tanggal':'2024-02-20'}"
                                              << "jatuhTempo"
                                              << "2024-03-05";
    QTest::newRow("jatuh tempo sendiri") << "{'tanggal':'2024-02-20','jatuhTempo':'2024-04-01'}"
                                         << "jatuhTempo"
                                         << "2024-04-01";
    QTest::newRow("proyek bukan objek") << "{'proyek':'1'}"
                                        << "proyek"
                                        << "-";
    QTest::newRow("unit objek") << "{'unit':{'sprop_id':'u9'}}"
                                << "unit"
                                << "u9";
    // A detail_data that is no list makes the whole payment method unreadable, so it becomes
    // unset. The name is checked along with it to show that one broken record does not stop the
    // rest of the draft from loading.
    QTest::newRow("cara bayar rusak") << "{'caraBayar':{'cons_id':'42','detail_data':'x'},'nama':'Budi'}"
                                      << "caraBayar"
                                      << "- Budi";
    QTest::newRow("cara bayar") << "{'caraBayar':{'cons_id':'42','detail_data':[{'prj_id':'1'}]},'nama':'Budi'}"
                                << "caraBayar"
                                << "42 Budi";
    // The amount 5 could be read on its own, but a broken titipan discards the entire price
    // record, so no half-read price remains.
    QTest::newRow("harga rusak") << "{'hargaUnit':{'harga':5,'titipan':'x'}}"
                                 << "hargaUnit"
                                 << "-";
    // A message given as a number is read as text, and its presence alone marks the sale as
    // failed.
    QTest::newRow("gagal angka") << "{'gagal':500}"
                                 << "gagal"
                                 << "500";
}

void PenjualanDrafTest::bacaNilai()
{
    QFETCH(QString, draf);
    QFETCH(QString, medan);
    QFETCH(QString, hasil);
    // The temporary byte array lives until the end of this statement, so the pointer taken from it
    // stays valid while objek parses it.
    const PenjualanInput p = PenjualanInput::fromJson(QStringLiteral("d"), objek(draf.toUtf8().constData()));
    const auto b = [](bool x) { return x ? QStringLiteral("1") : QStringLiteral("0"); };
    // Stays empty when medan matches no branch, so a new field name in the table also needs a
    // branch below.
    QString nyata;
    if (medan == u"tab")
        nyata = QString::number(int(p.tab));
    else if (medan == u"terminUm")
        nyata = QString::number(p.terminUm);
    else if (medan == u"terminAngsuran")
        nyata = QString::number(p.terminAngsuran);
    else if (medan == u"nomorManual")
        nyata = b(p.nomorManual);
    else if (medan == u"ppnAktif")
        nyata = b(p.ppnAktif);
    else if (medan == u"bookingFeeTermasuk")
        nyata = b(p.bookingFeeTermasuk);
    else if (medan == u"biayaLainKeUm")
        nyata = b(p.biayaLainKeUm);
    else if (medan == u"konsumenId")
        nyata = p.konsumenId;
    else if (medan == u"konsumenKode")
        nyata = p.konsumenKode;
    else if (medan == u"hargaStandar")
        nyata = p.hargaStandar.teks();
    else if (medan == u"ppnPersen")
        nyata = p.ppnPersen.teks();
    else if (medan == u"tanggal")
        nyata = p.tanggal == QDate::currentDate() && p.jatuhTempo == p.tanggal.addDays(14) ? QStringLiteral("hari ini")
                                                                                           : ymd(p.tanggal);
    else if (medan == u"jatuhTempo")
        nyata = ymd(p.jatuhTempo);
    else if (medan == u"proyek")
        nyata = p.proyek ? p.proyek->id : QStringLiteral("-");
    else if (medan == u"unit")
        nyata = p.unit ? p.unit->id : QStringLiteral("-");
    else if (medan == u"caraBayar")
        nyata = (p.caraBayar ? p.caraBayar->id : QStringLiteral("-")) + u' ' + p.nama.teks();
    else if (medan == u"hargaUnit")
        nyata = p.hargaUnit ? QString::number(p.hargaUnit->harga) : QStringLiteral("-");
    else if (medan == u"gagal")
        nyata = p.status == KirimStatus::failed ? p.gagal.value_or(QStringLiteral("?")) : QStringLiteral("-");
    QCOMPARE(nyata, hasil);
}

void PenjualanDrafTest::manualDanTitipan()
{
    // No manual key: automatic schedule.
    const PenjualanInput tanpa = PenjualanInput::fromJson(QStringLiteral("d"), objek("{'tanggal':'2024-02-01'}"));
    QCOMPARE(tanpa.manualAktif, false);

    // An empty list: hand-kept schedule with no rows.
    const PenjualanInput kosong =
        PenjualanInput::fromJson(QStringLiteral("d"), objek("{'tanggal':'2024-02-01','manual':[]}"));
    QCOMPARE(kosong.manualAktif, true);
    QVERIFY(kosong.manual.isEmpty());
    // With the hand-kept schedule on, jadwal() must not fall back to the automatic one just
    // because there are no rows.
    QVERIFY(kosong.jadwal().isEmpty());

    // Odd rows: non-objects skipped, missing keys read as defaults, dates fall back to jatuhTempo.
    const PenjualanInput p = PenjualanInput::fromJson(
        QStringLiteral("d"),
        objek("{'tanggal':'2024-02-01','jatuhTempo':'2024-02-10',"
              "'manual':[1,'x',{'jenis':'Angsuran','jenisId':69,'tempo':'bukan','nominal':2500000.9},{},null],"
              "'titipan':[{'jenis':{'link_id':'4','link_nama':'Adm','link_acuan':'uang_titipan_adm'},'nominal':700000,"
              "'termin':3.9,'mulai':'2024-05-05'},{'jenis':'4','nominal':-5},7]}"));
    // Of five entries, 1, 'x' and null are skipped. 2500000.9 is cut to 2.500.000, the number 69
    // becomes the id "69", and the empty object still yields a row, with no amount and the due
    // date 2024-02-10.
    QCOMPARE(manualDari(p),
             (QList<BarisManual>{{"Angsuran", "69", "2024-02-10", "2.500.000"}, {"", "", "2024-02-10", ""}}));
    // termin 3.9 is cut to 3. In the second item, a jenis that is no object leaves the kind unset,
    // -5 shows as no amount, and the missing termin and mulai become 1 and the due date. The 7 is
    // skipped.
    QCOMPARE(titipanDari(p), (QStringList{"4 700.000 3 2024-05-05", "-  1 2024-02-10"}));
    QCOMPARE(p.titipanAcuan(QStringLiteral("uang_titipan_adm")), 700000);
}

void PenjualanDrafTest::bookingDasar()
{
    const QList<JenisTitipan> jenis;
    PenjualanInput p = PenjualanInput::dariBooking(
        booking("{'list_hadiah':[],'kosong':null,'angka':12.5,'benar':true,'objek':{'a':1}}"), cara("6"), jenis, griya);
    // The draft id is built from book_id with a prefix, so the same booking gives the same id.
    QCOMPARE(p.draftId, QStringLiteral("ubah-B5"));
    QCOMPARE(p.bookId, QStringLiteral("B5"));
    QCOMPARE(p.tanggal, QDate(2024, 2, 1));
    QCOMPARE(p.jatuhTempo, QDate(2024, 2, 20));
    QCOMPARE(p.proyek, std::optional<Proyek>(griya));
    QCOMPARE(p.caraBayar->id, QStringLiteral("6"));
    QCOMPARE(p.konsumenId, QStringLiteral("77"));
    QCOMPARE(p.konsumenKode, QStringLiteral("C-77"));
    QCOMPARE(p.bookingFeeTermasuk, false);
    // The form field is trimmed, while asal further down keeps the blanks of the same value.
    QCOMPARE(p.bookNo.teks(), QStringLiteral("BK/001"));
    QStringList konsumen;
    for (TeksIsian *t : p.teksKonsumen())
        konsumen << t->teks();
    // The third entry comes from cus_telp, because cus_hp is empty in the base row.
    QCOMPARE(konsumen,
             (QStringList{"Budi", "3201", "021-555", "01.2", "b@x.id", "Guru", "SD", "Jl. Mawar", "Jl. Melati"}));
    QCOMPARE(p.keterangan.teks(), QStringLiteral("catatan"));
    QCOMPARE(p.marketing, std::optional<MarketingItem>(MarketingItem{"5", "Sari", "A", "7", "Andi"}));
    QVERIFY(p.koordinator);
    // The coordinator is made from kry_id2 and comrk_nm, the same two values that also fill the
    // last two members of the marketing record above.
    QCOMPARE(p.koordinator->id, QStringLiteral("7"));
    QCOMPARE(p.koordinator->nama, QStringLiteral("Andi"));
    QCOMPARE(p.koordinator->atasanMarketing, false);
    Unit u;
    u.id = "u1";
    u.proyekId = "1";
    u.proyek = "Griya";
    u.kategoriId = "2";
    u.kategori = "Rumah";
    u.tipeId = "t36";
    u.tipe = "36/72";
    u.cluster = "Melati";
    u.blok = "A-1";
    u.luasBangunan = "36";
    u.luasTanah = "72";
    u.subkategori = "Hoek";
    u.hargaStandar = 250000000;
    QCOMPARE(p.unit, std::optional<Unit>(u));
    QCOMPARE(p.hargaStandar.teks(), QStringLiteral("250.000.000"));
    QCOMPARE(p.tambahan.teks(), QStringLiteral("10.000.000"));
    // Zero shows as an empty field, whichever form it arrives in: '0' for the discount, the number
    // 0 for other costs and an empty text for disc_um.
    QCOMPARE(p.diskon.teks(), QString());
    QCOMPARE(p.biayaLain.teks(), QString());
    QCOMPARE(p.bookingFee.teks(), QStringLiteral("5.000.000"));
    QCOMPARE(p.diskonUm.teks(), QString());
    QCOMPARE(p.ppnAktif, true);
    QCOMPARE(p.ppnPersen.teks(), QStringLiteral("11"));
    QCOMPARE(p.uangMuka.teks(), QStringLiteral("30.000.000"));
    QCOMPARE(p.manualAktif, false);
    QVERIFY(p.titipan.isEmpty());

    // asal: the plain values as text, null as "", lists and objects left out.
    QCOMPARE(p.asal.value("book_no"), QStringLiteral(" BK/001 "));
    QCOMPARE(p.asal.value("book_nom_disc2"), QStringLiteral("0"));
    QCOMPARE(p.asal.value("sims_id"), QStringLiteral("12"));
    QCOMPARE(p.asal.value("angka"), QStringLiteral("12.5"));
    QCOMPARE(p.asal.value("benar"), QStringLiteral("true"));
    // value() gives an empty text for a missing key too, so contains() is needed to tell a null
    // that was kept from a key that was dropped.
    QVERIFY(p.asal.contains("kosong") && p.asal.value("kosong").isEmpty());
    QVERIFY(p.asal.contains("prospek_id"));
    for (const char *k : {"objek", "list_hadiah", "jadwal_pembayaran_cicilan", "jadwal_pembayaran_titipan"})
        QVERIFY2(!p.asal.contains(k), k);

    // No sales person or coordinator for "0"; VAT off for 0; the phone from cus_hp first;
    // booking fee counted in the down payment unless book_exclude is "1".
    const PenjualanInput q = PenjualanInput::dariBooking(
        booking(
            "{'mrk_id':'0','kry_id2':'','ppn_persen':'0','cus_hp':'0812','book_exclude':'0','subkategori_nama':'-'}"),
        std::nullopt, jenis, griya);
    QVERIFY(!q.marketing && !q.koordinator && !q.caraBayar);
    QCOMPARE(q.ppnAktif, false);
    // With a rate of 0 the tax is switched off but the field keeps its default of 11, so it does
    // not show 0.
    QCOMPARE(q.ppnPersen.teks(), QStringLiteral("11"));
    QCOMPARE(q.hp.teks(), QStringLiteral("0812"));
    QCOMPARE(q.bookingFeeTermasuk, true);
    // A lone "-" stands for no subcategory and is read as empty.
    QCOMPARE(q.unit->subkategori, QString());
    const PenjualanInput r = PenjualanInput::dariBooking(booking("{'ppn_persen':'12.50'}"), std::nullopt, jenis, griya);
    QCOMPARE(r.ppnPersen.teks(), QStringLiteral("12.5"));
}

void PenjualanDrafTest::bookingUrutanCicilan()
{
    const PenjualanInput p = PenjualanInput::dariBooking(
        booking("{'jadwal_pembayaran_cicilan':["
                "{'bookd_termin':'2','bookd_jns':' Uang Muka ','bookd_jnsID':'83','bookd_tgl_Tempo':'2024-03-15',"
                "'bookd_subtotal':'5000000.50'},"
                "{'bookd_termin':'10','bookd_jns':'Angsuran','bookd_jnsID':'69','bookd_tgl_Tempo':'2024-11-15',"
                "'bookd_subTotal':'2000000'},"
                "{'bookd_termin':'1','bookd_jns':'Uang Muka','bookd_jnsID':' 83 ','bookd_tgl_Tempo':'0000-00-00',"
                "'bookd_subtotal':'abc'}]}"),
        cara("6"), {}, griya);
    // Here the list must have rows to switch the hand-kept schedule on; the empty list in
    // bookingDasar leaves it off. In a saved draft an empty list does switch it on.
    QCOMPARE(p.manualAktif, true);
    // Rows are sorted by bookd_termin as a number: 1, 2, 10, where text order would give 1, 10, 2.
    // Term 1 has neither a usable date nor amount, so it gets the due date and an empty field.
    // 5000000.50 is rounded up to 5.000.001, and the subtotal is found under both spellings of its
    // key.
    QCOMPARE(manualDari(p), (QList<BarisManual>{{"Uang Muka", "83", "2024-02-20", ""},
                                                {"Uang Muka", "83", "2024-03-15", "5.000.001"},
                                                {"Angsuran", "69", "2024-11-15", "2.000.000"}}));
}

void PenjualanDrafTest::bookingTitipanGabung()
{
    const QList<JenisTitipan> jenis{
        JenisTitipan{QStringLiteral("9"), QStringLiteral("Biaya Notaris"), QStringLiteral("uang_titipan_notaris")}};
    const PenjualanInput p = PenjualanInput::dariBooking(
        booking(
            "{'jadwal_pembayaran_titipan':["
            "{'link_id':'9','link_nama':'x','bookd3_ttp_nom':'1000000','bookd3_ttp_tgl':'2024-03-10'},"
            "{'link_id':' 4 ','link_nama':'  Biaya \\t  Adm  ','bookd3_ttp_nom':'250000.4','bookd3_ttp_tgl':'bukan'},"
            "{'link_id':'9','bookd3_ttp_nom':'1000000','bookd3_ttp_tgl':'2024-01-10'},"
            "{'link_id':'','bookd3_ttp_nom':'5000'},"
            "{'link_id':'4','bookd3_ttp_nom':'0.4'},"
            "{'link_id':'9','bookd3_ttp_nom':1500000,'bookd3_ttp_tgl':'2024-02-10'}]}"),
        cara("6"), jenis, griya);
    // Rows of one link_id become one item: 1,000,000 + 1,000,000 + 1,500,000 = 3,500,000 in 3
    // terms from the earliest date, 2024-01-10. Kind 4 keeps a single term, because its second row
    // of 0.4 rounds to nothing and is not counted. The row without a link_id is dropped, and the
    // unreadable date becomes the due date.
    QCOMPARE(titipanDari(p), (QStringList{"9 3.500.000 3 2024-01-10", "4 250.000 1 2024-02-20"}));
    // A kind found in the given list wins over the row's own link_nama 'x'.
    QCOMPARE(p.titipan[0].jenis, std::optional<JenisTitipan>(jenis.first()));
    // A kind missing from the list is built from the row, with runs of blanks and tabs reduced to
    // one space and an empty acuan.
    QCOMPARE(p.titipan[1].jenis,
             std::optional<JenisTitipan>(JenisTitipan{QStringLiteral("4"), QStringLiteral("Biaya Adm"), QString()}));
    QCOMPARE(p.titipanAcuan(QStringLiteral("uang_titipan_notaris")), 3500000);
}

void PenjualanDrafTest::bookingJumlahLuar_data()
{
    QTest::addColumn<QString>("tambah");
    QTest::addColumn<QStringList>("titipan");
    QTest::addColumn<qint64>("totalManual");
    QTest::addColumn<bool>("panjang");
    // Deposit rows of one kind whose sum leaves qint64: held at its end and reported as too
    // long, not wrapped and not cut to the largest amount plus one.
    QTest::newRow("titipan satu jenis melewati 64 bit")
        << "{'jadwal_pembayaran_titipan':[{'link_id':'5','bookd3_ttp_nom':'9223372036854775807'},"
           "{'link_id':'5','bookd3_ttp_nom':'1'}]}"
        << QStringList{"5 9.223.372.036.854.775.807 2 2024-02-20"} << qint64(0) << true;
    // The ordinary case beside the extreme one: 1 + 2 + 3 = 6 in three terms, with no complaint
    // about length.
    QTest::newRow("titipan tiga bagian sampai 60")
        << "{'jadwal_pembayaran_titipan':[{'link_id':'5','bookd3_ttp_nom':'1'},{'link_id':'5','bookd3_ttp_nom':'2'},"
           "{'link_id':'5','bookd3_ttp_nom':'3'}]}"
        << QStringList{"5 6 3 2024-02-20"} << qint64(0) << false;
    // Schedule rows near the limit of qint64: each reads as the largest amount, the sums hold.
    QTest::newRow("bookd_nom dekat batas 64 bit")
        << "{'jadwal_pembayaran_cicilan':[{'bookd_termin':'1','bookd_nom':'9223372036854775000',"
           "'bookd_subtotal':'9223372036854775807'},{'bookd_termin':'2','bookd_nom':'9223372036854775807',"
           "'bookd_subTotal':'9223372036854775807'}]}"
        << QStringList{} << qint64(2 * kMaksNominal) << true;
}

void PenjualanDrafTest::bookingJumlahLuar()
{
    QFETCH(QString, tambah);
    QFETCH(QStringList, titipan);
    QFETCH(qint64, totalManual);
    QFETCH(bool, panjang);
    // Kept in a variable because booking() takes a plain char pointer, which must stay valid
    // during the call.
    const QByteArray t = tambah.toUtf8();
    PenjualanInput p = PenjualanInput::dariBooking(booking(t.constData()), cara("6"), {}, griya);
    QCOMPARE(titipanDari(p), titipan);
    QCOMPARE(p.totalManual(), totalManual);
    const QList<BarisTitipan> rows = p.jadwalTitipan();
    for (const BarisTitipan &r : rows)
        QVERIFY(r.nominal > 0);
    // Checked in both directions: the message must appear for amounts that are too long and must
    // be absent otherwise. A tab without problems gives an empty value, in which nothing is found.
    QCOMPARE(p.masalah().value(TabForm::jadwal).contains(kPesanNominalPanjang), panjang);
}

void PenjualanDrafTest::bookingUangMuka_data()
{
    // For method "42" with other costs above zero and not above the down payment, the costs are
    // taken out and keUm is set: 30,000,000 - 5,000,000 = 25,000,000. When both are equal, 0
    // remains and shows as empty, yet keUm stays true. In the other rows the amount is kept whole
    // and keUm is false.
    QTest::addColumn<QString>("cara");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QString>("lain");
    QTest::addColumn<bool>("keUm");
    QTest::addColumn<QString>("uangMuka");
    QTest::newRow("kpr, um di atas biaya lain") << "42"
                                                << "30000000"
                                                << "5000000" << true << "25.000.000";
    QTest::newRow("kpr, um sama dengan biaya lain") << "42"
                                                    << "5000000"
                                                    << "5000000" << true << "";
    QTest::newRow("kpr, um di bawah biaya lain") << "42"
                                                 << "4000000"
                                                 << "5000000" << false << "4.000.000";
    QTest::newRow("kpr tanpa biaya lain") << "42"
                                          << "30000000"
                                          << "0" << false << "30.000.000";
    QTest::newRow("bukan kpr") << "6"
                               << "30000000"
                               << "5000000" << false << "30.000.000";
    QTest::newRow("tanpa cara bayar") << ""
                                      << "30000000"
                                      << "5000000" << false << "30.000.000";
}

void PenjualanDrafTest::bookingUangMuka()
{
    QFETCH(QString, cara);
    QFETCH(QString, um);
    QFETCH(QString, lain);
    QFETCH(bool, keUm);
    QFETCH(QString, uangMuka);
    const QByteArray tambah = ("{'nom_um':'" + um + "','book_nom_disc2':'" + lain + "'}").toUtf8();
    // An empty cara in the table means no payment method at all, which is not the same as a method
    // with an empty id.
    std::optional<CaraBayar> c;
    if (!cara.isEmpty())
        c = CaraBayar{cara, QStringLiteral("x"), QStringLiteral("x"), {}};
    const PenjualanInput p = PenjualanInput::dariBooking(booking(tambah.constData()), c, {}, griya);
    QCOMPARE(p.biayaLainKeUm, keUm);
    QCOMPARE(p.uangMuka.teks(), uangMuka);
    QCOMPARE(p.biayaLain.teks(), bentukNominal(lain.toLongLong()));
    // The loaded sale sends the down payment it came with.
    QCOMPARE(p.nomUmTotal(), um.toLongLong());
}

// Kavera's empty dates never become a booking or due date.
void PenjualanDrafTest::bookingTanggalKosong()
{
    const PenjualanInput p = PenjualanInput::dariBooking(
        booking("{'book_tgl':'0000-00-00 00:00:00','book_jthtempo':'0000-00-00'}"), cara("6"), {}, griya);
    QCOMPARE(p.tanggal, QDate::currentDate());
    QCOMPARE(p.jatuhTempo, QDate::currentDate().addDays(14));
    const PenjualanInput q = PenjualanInput::dariBooking(booking("{'book_jthtempo':null}"), cara("6"), {}, griya);
    // With just the due date missing, it is counted from the booking date: 2024-02-01 plus 14
    // days.
    QCOMPARE(q.jatuhTempo, QDate(2024, 2, 15));
}

void PenjualanDrafTest::drafTanggalLuarKalender_data()
{
    QTest::addColumn<QString>("teks");
    QTest::newRow("nol") << QStringLiteral("0000-00-00");
    QTest::newRow("sebelum tahun 1") << QStringLiteral("-0002-11-30");
    QTest::newRow("setelah 9999") << QStringLiteral("10000-01-01");
}

// A date outside years 1 to 9999 reads as missing (its default shows) and every save writes
// it back as it was read, however often the draft is saved.
void PenjualanDrafTest::drafTanggalLuarKalender()
{
    QFETCH(QString, teks);
    // arg() replaces each %1, so the same text lands in all four date fields of the draft.
    const QString j = QStringLiteral("{'tanggal':'%1','jatuhTempo':'%1','manual':[{'jenis':'Uang Muka','tempo':'%1'}],"
                                     "'titipan':[{'nominal':5,'mulai':'%1'}]}")
                          .arg(teks);
    PenjualanInput p = PenjualanInput::fromJson(QStringLiteral("d"), objek(j.toUtf8().constData()));
    QCOMPARE(p.tanggal, QDate::currentDate());
    QCOMPARE(p.jatuhTempo, QDate::currentDate().addDays(14));
    // value(0) gives a default row if the list is empty, so a lost row shows up as a failed
    // comparison instead of an index error.
    QCOMPARE(p.manual.value(0).tempo, p.jatuhTempo);
    QCOMPARE(p.titipan.value(0).mulai, p.jatuhTempo);
    // Each round feeds the result of the last one back in. If a save wrote the default date in
    // place of the text that was read, the first round would already show it.
    for (int simpan = 0; simpan < 3; ++simpan) {
        p = lewatTeks(p);
        const bj::object o = p.toJson();
        QCOMPARE(baca::sMentah(o, "tanggal"), teks);
        QCOMPARE(baca::sMentah(o, "jatuhTempo"), teks);
        QCOMPARE(baca::sMentah(o.at("manual").as_array().at(0).as_object(), "tempo"), teks);
        QCOMPARE(baca::sMentah(o.at("titipan").as_array().at(0).as_object(), "mulai"), teks);
    }
    // A date the user picks is written as picked.
    p.jatuhTempo = QDate(2025, 2, 3);
    p.manual[0].tempo = QDate(2025, 3, 3);
    QCOMPARE(baca::sMentah(p.toJson(), "jatuhTempo"), QStringLiteral("2025-02-03"));
    QCOMPARE(baca::sMentah(p.toJson().at("manual").as_array().at(0).as_object(), "tempo"),
             QStringLiteral("2025-03-03"));
    // The sale date was not touched, so it still goes out as it was read: changing one date leaves
    // the kept text of the others alone.
    QCOMPARE(baca::sMentah(p.toJson(), "tanggal"), teks);
}

// Starts a QCoreApplication without any GUI, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(PenjualanDrafTest)
#include "penjualan_draf_test.moc"
