// The rules of the deposit dialogs: the spread of a typed total over the unpaid terms and its
// checks in order, ticks and term amounts, amounts too long for a field, the payments of one
// contract in date order and the one receipt of a fully paid deposit.
#include "models/titipan_form.h"

#include "json_uji.h"
#include "models/bayar_form.h"
#include "models/penjualan.h"
#include "utils/format.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::j;
using lotwise::uji::objek;

namespace {

// Four terms: two unpaid, one paid, one whose remaining Kavera gives itself (numbered 0).
DetailTitipan detailContoh()
{
    // The remaining amounts are 5.000.000, 2.500.000, 0 and 1.500.000, together 9.000.000. For
    // term 4 the given balance of 1.500.000 wins over amount less paid, which would be 2.000.000.
    // The doubled blank in two of the names is deliberate input for the name checks below.
    return DetailTitipan(Baris::dari(objek(j(R"({
        "arkon_id": "81002", "arkon_no": "KTR/GAR/0002", "prj_id": "11", "prj_kd": "GAR",
        "prj_nm": "Griya Asri", "arkon_lokasi2": "A-04", "arkon_lokasi3": "Tipe 36", "arkon_lokasi4": "ANGGREK",
        "cus_nm": "Irfan",
        "detail_titipan": [
            {"arkond5_id": "1", "arkond5_ttp_termin": "1", "link_nama": "Titipan  BPHTB", "arkond5_ttp_nom": "5000000",
             "total_pembayaran": "0", "arkond5_ttp_tgl": "2024-03-05"},
            {"arkond5_id": "2", "arkond5_ttp_termin": "2", "link_nama": "Titipan Akad", "arkond5_ttp_nom": "3000000",
             "total_pembayaran": "500000", "arkond5_ttp_tgl": "2024-08-05"},
            {"arkond5_id": "3", "arkond5_ttp_termin": "3", "link_nama": "Titipan AJB", "arkond5_ttp_nom": "1000000",
             "total_pembayaran": "1000000"},
            {"arkond5_id": "4", "arkond5_ttp_termin": "0", "link_nama": "Titipan  BPHTB", "arkond5_ttp_nom": "2000000",
             "total_pembayaran": "0", "nom_saldo_titipan": "1500000"}
        ]})"))));
}

// The parameters run id, name, code, while the struct takes the code before the name.
MetodeBayar metode(const QString &id, const QString &nama, const QString &kode = {})
{
    return MetodeBayar{id, kode, nama};
}

// The account number is "00" before the id, so id 4 has number 004. The kind defaults to "B"; the
// cash account in these tests passes "K".
Rekening rekening(const QString &id, const QString &nama, const QString &jenis = QStringLiteral("B"))
{
    return Rekening{id, QStringLiteral("00") + id, nama, jenis, {}};
}

// The unpaid terms as "id=field" with "*" for a ticked one.
QString baris(const IsianTitipan &i)
{
    // Walks the unpaid terms only, so the paid term 3 is absent from every expected text.
    QStringList h;
    for (const TerminTitipan &t : i.belumLunas())
        h << t.id() + u'=' + i.nominal(t.id()) + (i.dicentang(t.id()) ? QStringLiteral("*") : QString());
    return h.join(u',');
}

// Supplies a method and an account that raise no problem themselves, so whatever is returned comes
// from the amounts. The empty giro number does not matter for a transfer.
std::optional<QString> masalah(const IsianTitipan &i)
{
    return i.masalah(metode(QStringLiteral("1"), QStringLiteral("TRANSFER")), rekening(QStringLiteral("4"), u"BCA"_qs),
                     QString());
}

// Expects gabung to make a payment of the single row, since first() needs a list that is not
// empty.
PembayaranTitipan bayar(const char *teks)
{
    return PembayaranTitipan::gabung({Baris::dari(objek(j(teks)))}).first();
}

} // namespace

// IsianTitipan is the state of the form: a total as text, and for each unpaid term a text and a
// tick. Data flows both ways. ketikTotal() spreads the total over the terms from the first on,
// while centang(), ketikNominal() and lunasi() change terms and rewrite the total from the ticked
// ones. Most tests therefore check the total and the terms together after each step.
class TitipanFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new form proposes the first unpaid term: it alone is ticked and makes up the total, while
    // the others already show their full remaining amount.
    void awal()
    {
        const IsianTitipan i(detailContoh());
        QCOMPARE(baris(i), QStringLiteral("1=5.000.000*,2=2.500.000,4=1.500.000"));
        QCOMPARE(i.total(), QStringLiteral("5.000.000"));
        QCOMPARE(i.jumlah(), 5'000'000);
        QVERIFY(!masalah(i));
    }

    // The spread and the first problem it leaves, as the form shows them.
    void bagi_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("harapBaris");
        QTest::addColumn<qint64>("jumlah");
        QTest::addColumn<QString>("harapMasalah");
        // The first term takes what there is. Terms the total does not reach lose their tick but
        // show their whole remaining amount, not 0, ready to be ticked.
        QTest::newRow("kurang dari termin pertama")
            << "1.000.000"
            << "1=1.000.000*,2=2.500.000,4=1.500.000" << qint64(1'000'000) << "";
        QTest::newRow("dua termin pas") << "7.500.000"
                                        << "1=5.000.000*,2=2.500.000*,4=1.500.000" << qint64(7'500'000) << "";
        // 5.000.000 fills the first term and the 1.000.000 left over goes to the second, which is
        // ticked with a part of its 2.500.000.
        QTest::newRow("termin kedua sebagian") << "6.000.000"
                                               << "1=5.000.000*,2=1.000.000*,4=1.500.000" << qint64(6'000'000) << "";
        // The terms can hold 9.000.000, so 1.000.000 has no place. jumlah() counts only what was
        // allotted; the excess is kept apart and reported as the problem.
        QTest::newRow("lebih dari semua sisa") << "10.000.000"
                                               << "1=5.000.000*,2=2.500.000*,4=1.500.000*" << qint64(9'000'000)
                                               << "Nominal dibayar melebihi sisa titipan (lebih Rp 1.000.000).";
        // With nothing to spread no term is ticked, not even the first, and the form asks for an
        // amount.
        QTest::newRow("nol") << "0"
                             << "1=5.000.000,2=2.500.000,4=1.500.000" << qint64(0)
                             << "Isi nominal dibayar atau pilih termin.";
        QTest::newRow("kosong") << ""
                                << "1=5.000.000,2=2.500.000,4=1.500.000" << qint64(0)
                                << "Isi nominal dibayar atau pilih termin.";
        // More digits than a field takes reads as the largest amount: nothing wraps.
        QTest::newRow("terlalu panjang") << "99999999999999999999999"
                                         << "1=5.000.000*,2=2.500.000*,4=1.500.000*" << qint64(9'000'000)
                                         << masalahLebihTitipan(kMaksNominal - 9'000'000);
    }
    void bagi()
    {
        QFETCH(QString, total);
        QFETCH(QString, harapBaris);
        QFETCH(qint64, jumlah);
        QFETCH(QString, harapMasalah);
        IsianTitipan i(detailContoh());
        i.ketikTotal(total);
        QCOMPARE(baris(i), harapBaris);
        // The typed text stays as it was, even where it differs from the sum of the terms or is
        // too long to be read in full.
        QCOMPARE(i.total(), total);
        QCOMPARE(i.jumlah(), jumlah);
        // No problem turns into an empty text here, which is how the table writes it.
        QCOMPARE(masalah(i).value_or(QString()), harapMasalah);
    }

    // After a spread, ticks and term amounts set the total; the excess is gone.
    void ikutiTermin()
    {
        IsianTitipan i(detailContoh());
        i.ketikTotal(QStringLiteral("12.000.000"));
        QVERIFY(i.lebih() > 0);
        // Of 12.000.000 typed, 3.000.000 found no term. Unticking term 4 rebuilds the total from
        // the ticked terms, 5.000.000 + 2.500.000, and so clears the excess.
        i.centang(QStringLiteral("4"), false);
        QCOMPARE(i.lebih(), 0);
        QCOMPARE(i.total(), QStringLiteral("7.500.000"));
        // An unticked term keeps its text and adds it back when ticked again.
        QCOMPARE(i.nominal(QStringLiteral("4")), QStringLiteral("1.500.000"));

        // A new spread overwrites earlier ticks: term 1 gets 1.000.000 and the others are
        // unticked. Ticking term 2 then adds its 2.500.000.
        i.ketikTotal(QStringLiteral("1.000.000"));
        i.centang(QStringLiteral("2"), true);
        QCOMPARE(i.total(), QStringLiteral("3.500.000"));
        QCOMPARE(baris(i), QStringLiteral("1=1.000.000*,2=2.500.000*,4=1.500.000"));

        // A term above its remaining is named; a ticked 0 beside a paid term is not sent.
        i.ketikNominal(QStringLiteral("2"), QStringLiteral("3.000.000"));
        // Term 2 has 2.500.000 remaining, so 3.000.000 is too much. The message names the term by
        // kind and number.
        QCOMPARE(masalah(i).value_or(QString()), QStringLiteral("Titipan Akad termin 2 melebihi sisanya."));
        i.ketikNominal(QStringLiteral("2"), QStringLiteral("2.000.000"));
        i.ketikNominal(QStringLiteral("1"), QStringLiteral("0"));
        // Term 1 is still ticked with 0, which is allowed as long as another ticked term has an
        // amount.
        QVERIFY(!masalah(i));
        QCOMPARE(i.total(), QStringLiteral("2.000.000"));
        QCOMPARE(i.terminDibayar().size(), 1);
        QCOMPARE(i.terminDibayar().first().id(), QStringLiteral("2"));
        // The term rows travel as JSON text inside one form field, so the two checks below search
        // that text for the id pairs, written without blanks.
        const FormBody body = bodyPembayaranTitipan(i.alokasi(), i.detail(), {}, {}, {}, u"1"_qs, u"BM/1"_qs, u"4"_qs,
                                                    u"004"_qs, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        QVERIFY(!body[QStringLiteral("titipan_detail")].contains(QStringLiteral("\"arkond5_id\":\"1\"")));
        QVERIFY(body[QStringLiteral("titipan_detail")].contains(QStringLiteral("\"arkond5_id\":\"2\"")));

        // An unknown term changes nothing.
        i.centang(QStringLiteral("3"), true);
        // Term 3 is fully paid and therefore not among the terms the form knows.
        QVERIFY(!i.dicentang(QStringLiteral("3")));

        // Restores the full remaining amount everywhere and ticks it, including term 1, which was
        // typed down to 0, and term 4, which was unticked.
        i.lunasi();
        QCOMPARE(i.total(), QStringLiteral("9.000.000"));
        QCOMPARE(baris(i), QStringLiteral("1=5.000.000*,2=2.500.000*,4=1.500.000*"));
    }

    // Overlong term amounts read as the largest amount; their sum stays exact.
    void nominalPanjang()
    {
        IsianTitipan i(detailContoh());
        // Ticks all three terms first, because only ticked terms count in jumlah().
        i.ketikTotal(QStringLiteral("9.000.000"));
        const QString panjang = QStringLiteral("9999999999999999999");
        for (const char *id : {"1", "2", "4"})
            i.ketikNominal(QString::fromLatin1(id), panjang);
        // Each text of 19 digits is read as kMaksNominal, but the sum itself is not cut to that
        // limit.
        QCOMPARE(i.jumlah(), 3 * kMaksNominal);
        // All three terms are too high and the first in order is named, with the doubled blank in
        // its name reduced to one.
        QCOMPARE(masalah(i).value_or(QString()), QStringLiteral("Titipan BPHTB termin 1 melebihi sisanya."));
    }

    void masalahUrut()
    {
        IsianTitipan i(detailContoh());
        // A missing method and a missing account share one message.
        QCOMPARE(i.masalah(std::nullopt, rekening(u"4"_qs, u"BCA"_qs), {}).value_or(QString()), kMasalahTitipanMetode);
        QCOMPARE(i.masalah(metode(u"1"_qs, u"TRANSFER"_qs), std::nullopt, {}).value_or(QString()),
                 kMasalahTitipanMetode);
        const MetodeBayar giro = metode(u"3"_qs, u"GIRO"_qs, u"G"_qs);
        // A giro needs its number, and blanks alone do not count as one.
        QCOMPARE(i.masalah(giro, rekening(u"4"_qs, u"BCA"_qs), u"  "_qs).value_or(QString()), kMasalahTitipanGiro);
        QVERIFY(!i.masalah(giro, rekening(u"4"_qs, u"BCA"_qs), u"GR-1"_qs));

        // Nothing unpaid comes first of all.
        const IsianTitipan lunas(DetailTitipan(Baris::dari(objek(j(R"({"detail_titipan": [
            {"arkond5_id": "9", "arkond5_ttp_nom": "100", "total_pembayaran": "150"}]})")))));
        // Paid 150 on 100: an overpaid term owes nothing, so it is not offered either.
        QVERIFY(lunas.belumLunas().isEmpty());
        QCOMPARE(lunas.total(), QStringLiteral("0"));
        // Method and account are missing as well, yet the message about the paid deposit wins.
        QCOMPARE(lunas.masalah(std::nullopt, std::nullopt, {}).value_or(QString()), kMasalahTitipanLunas);
    }

    // A method named "cash" in any case takes the first cash account; another method leaves it.
    void rekeningMetode_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::newRow("kecil") << "cash";
        QTest::newRow("campur") << "Cash";
        QTest::newRow("besar") << "CASH";
    }
    void rekeningMetode()
    {
        QFETCH(QString, nama);
        // The cash account stands second, so picking it shows that the choice goes by kind and not
        // by position.
        const QList<Rekening> daftar{rekening(u"4"_qs, u"BCA"_qs), rekening(u"1"_qs, u"KAS"_qs, u"K"_qs),
                                     rekening(u"5"_qs, u"BRI"_qs)};
        std::optional<Rekening> r = rekeningAwal(daftar);
        QCOMPARE(r->id, QStringLiteral("4"));
        r = rekeningUntukMetode(metode(u"2"_qs, nama), r, daftar);
        QCOMPARE(r->id, QStringLiteral("1"));
        r = rekeningUntukMetode(metode(u"1"_qs, u"TRANSFER"_qs), r, daftar);
        // Leaving cash does not keep the cash account: the choice goes back to account 4, the one
        // the form started with.
        QCOMPARE(r->id, QStringLiteral("4"));
    }

    void teks()
    {
        const KontrakTitipan k(Baris::dari(objek(j(
            R"({"arkon_id": " 81002 ", "arkon_no": "KTR/GAR/0002", "prj_id": "11", "cus_nm": " Irfan Maulana",
                "sprop_blok": "A-04", "sprop_cluster": "ANGGREK"})"))));
        // The customer is trimmed and the cluster goes from capitals to "Anggrek", while the block
        // name stays as it is.
        QCOMPARE(subjudulTitipan(k), QStringLiteral("Irfan Maulana  ·  A-04 Anggrek  ·  KTR/GAR/0002"));
        const KontrakTitipan dg(Baris::dari(objek(j(
            R"({"arkon_no": "KTR/GAR/0003", "cus_nm": "Sari", "sprop_blok": "DG-28", "sprop_cluster": "ANGGREK"})"))));
        // A block with two letters must keep its capitals too: "DG-28", not "Dg-28".
        QCOMPARE(subjudulTitipan(dg), QStringLiteral("Sari  ·  DG-28 Anggrek  ·  KTR/GAR/0003"));
        QCOMPARE(labelLogTitipan(k, 7'500'000), QStringLiteral("Irfan Maulana (A-04) · Rp 7.500.000"));
        QCOMPARE(teksKonfirmasiTitipan(7'500'000, k, QDate(2024, 3, 5)),
                 QStringLiteral("Pembayaran titipan Rp 7.500.000 dari Irfan Maulana (A-04) tanggal ") +
                     tanggalPanjang(QDate(2024, 3, 5)) + QStringLiteral(" akan dicatat di Kavera."));
        // The chosen day is joined with the clock time of the moment, cut to whole seconds:
        // 14:07:09.500 becomes 14:07:09.
        QCOMPARE(waktuBayarTitipan(QDate(2024, 3, 5), QDateTime(QDate(2026, 1, 1), QTime(14, 7, 9, 500))),
                 QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));

        // What a timed-out post is taken for: the same contract and total.
        const PembayaranTitipan p =
            bayar(R"({"prop_ttp_id": "1", "arkon_id": "81002", "arkon_no": "KTR/GAR/0002", "total_pembayaran": "75"})");
        // The contract id carries blanks around it in the contract but not in the payment, and
        // they still match.
        QVERIFY(titipanKiriman(p, k, 75));
        QVERIFY(!titipanKiriman(p, k, 76));
        QVERIFY(!titipanKiriman(bayar(R"({"arkon_id": "81003", "total_pembayaran": "75"})"), k, 75));
        // This row has neither a contract nor a total. What is absent does not speak against a
        // match; only a differing value does.
        QVERIFY(titipanKiriman(bayar(R"({"prop_ttp_no": "BM/1"})"), k, 75));

        // Three outcomes: no payment could be read, so the receipt is unchecked; the number
        // matches after trimming, so there is nothing to report; the payment has no number, so the
        // receipt is missing.
        QCOMPARE(temuanKuitansiTitipan(std::nullopt, u"00043/KWT"_qs), kKwtTitipanBelumDicek);
        QCOMPARE(temuanKuitansiTitipan(bayar(R"({"kui_no": " 00043/KWT "})"), u"00043/KWT"_qs), QString());
        QCOMPARE(temuanKuitansiTitipan(bayar(R"({"kui_no": ""})"), u"00043/KWT"_qs), kKwtTitipanHilang);
    }

    void bayarKontrak()
    {
        // Payment "c" has its contract id as a JSON number and still belongs to contract "7"; "b"
        // belongs to another contract and drops out.
        const QList<PembayaranTitipan> semua = PembayaranTitipan::gabung({
            Baris::dari(objek(j(R"({"prop_ttp_id": "a", "arkon_id": "7", "prop_ttp_tgl": "2024-05-01"})"))),
            Baris::dari(objek(j(R"({"prop_ttp_id": "b", "arkon_id": "8", "prop_ttp_tgl": "2024-01-01"})"))),
            Baris::dari(objek(j(R"({"prop_ttp_id": "c", "arkon_id": 7, "prop_ttp_tgl": "2024-02-01"})"))),
            Baris::dari(objek(j(R"({"prop_ttp_id": "d", "arkon_id": "7", "prop_ttp_tgl": "bukan tanggal"})"))),
        });
        QStringList id;
        for (const PembayaranTitipan &p : bayarKontrakTitipan(semua, QStringLiteral("7")))
            id << p.id();
        // Oldest first, with the undated payment ahead of the dated ones.
        QCOMPARE(id, (QStringList{"d", "c", "a"}));
    }

    // The one receipt of a fully paid deposit: its payment and kind.
    void kuitansiLunas()
    {
        const DetailTitipan d = detailContoh();
        // Terms 1 and 4 have the same kind, which is listed once, at its first place.
        QCOMPARE(namaJenisTitipan(d), QStringLiteral("Titipan BPHTB, Titipan Akad, Titipan AJB"));
        // Without a payment there is nothing to write a receipt for.
        QVERIFY(!kuitansiLunasTitipan(d, {}));

        const PembayaranTitipan satu =
            bayar(R"({"prop_ttp_id": "1", "prop_ttp_tgl": "2024-01-01", "total_pembayaran": "100"})");
        const PembayaranTitipan dua =
            bayar(R"({"prop_ttp_id": "2", "prop_ttp_tgl": "2024-06-01", "total_pembayaran": "250"})");
        // A single payment is the whole deposit, so the kind has no "PELUNASAN" before it.
        std::optional<KuitansiLunasTitipan> k = kuitansiLunasTitipan(d, {satu});
        QCOMPARE(k->jenis, QStringLiteral("UANG TITIPAN Titipan BPHTB, Titipan Akad, Titipan AJB"));
        QCOMPARE(k->bayar.id(), QStringLiteral("1"));
        k = kuitansiLunasTitipan(d, {satu, dua});
        QCOMPARE(k->jenis, QStringLiteral("PELUNASAN UANG TITIPAN Titipan BPHTB, Titipan Akad, Titipan AJB"));
        QCOMPARE(k->bayar.id(), QStringLiteral("2"));
        // With several payments the receipt takes the later one as its base, but its total becomes
        // the sum of them, 100 + 250.
        QCOMPARE(k->bayar.total, 350);

        // A blank name and an absent one both count as none, and the kind then ends without a
        // trailing blank.
        const DetailTitipan tanpaNama(Baris::dari(objek(j(R"({"detail_titipan": [
            {"arkond5_id": "1", "link_nama": " "}, {"arkond5_id": "2"}]})"))));
        QCOMPARE(kuitansiLunasTitipan(tanpaNama, {satu})->jenis, QStringLiteral("UANG TITIPAN"));
        QCOMPARE(kuitansiLunasTitipan(tanpaNama, {satu, dua})->jenis, QStringLiteral("PELUNASAN UANG TITIPAN"));
    }
};

// Runs without a GUI application, as no widget is created; the moc output is included after it
// because the class with Q_OBJECT lives in this source file.
QTEST_GUILESS_MAIN(TitipanFormTest)
#include "titipan_form_test.moc"
