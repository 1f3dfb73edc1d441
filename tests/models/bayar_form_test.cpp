/*
 * Runs the state behind a payment entry form without a window. Compact term strings become JSON,
 * then a Tunggakan, then an IsianBayar, whose total, ticks, term fields and mode act on one
 * another and are read back as one line of text. Later tests cover the free functions around it:
 * choosing a method and account, matching a payment already posted, and composing display texts.
 * Amounts typed or shown are whole rupiah with dots, while allocations and balances are compared
 * in sen, 100 to a rupiah.
 */
#include "models/bayar_form.h"

#include "json_uji.h"
#include "models/penjualan.h"
#include "utils/format.h"

#include <QTest>

using namespace lotwise;
using lotwise::uji::objek;

namespace {

// Arrears with these terms: "id:acuan:saldo[:terbayar]" (acuan "um" for a down payment).
Tunggakan tunggakan(const QStringList &termin, const char *lain = "")
{
    QString t;
    // Terms are numbered from 1 by their place in the list. Messages such as "Angsuran termin 2"
    // in the tests below refer to this number, so reordering a list changes the expected text.
    int n = 1;
    for (const QString &s : termin) {
        // An entry needs at least the three parts id, acuan and saldo, because at() requires the
        // index to exist. The paid part may be missing and then counts as "0".
        const QStringList b = s.split(u':');
        const bool um = b.at(1) == u"um";
        // The balance fills both saldo and arkond_nom, so the billed amount equals what is left
        // even when a paid part is given. "A:ang:1000000.00:250000.50" therefore has a bill of
        // 1000000.00, not the sum of the two.
        t += QStringLiteral("{'arkond_id':'%1','link_acuan':'%2','link_nama':'%3','termin':'%4','saldo':'%5',"
                            "'terbayar':'%6','arkond_nom':'%5','keterangan':'%3 %4 GRIYA'},")
                 .arg(b.at(0), um ? QStringLiteral("uang_muka") : QStringLiteral("angsuran"),
                      um ? QStringLiteral("Uang Muka") : QStringLiteral("Angsuran"), QString::number(n++), b.at(2),
                      b.value(3, QStringLiteral("0")));
    }
    // Drops the comma after the last term. With an empty list there is nothing to chop and the
    // array becomes [].
    t.chop(1);
    // The extra fields are spliced in right after a value, so lain must start with a comma or be
    // empty. It may repeat ppn_persen: the PPN row of masalah_data does so and relies on the later
    // value counting.
    const QByteArray teks =
        "{'arkon_id':'81009','ppn_persen':'0'" + QByteArray(lain) + ",'termin':[" + t.toUtf8() + "]}";
    return Tunggakan(Baris::dari(objek(uji::j(teks.constData()))));
}

// Two unpaid down-payment terms of 5.000.000 and an instalment of 3.000.000.
Tunggakan contoh(const char *lain = "")
{
    // The balances add up to 10.000.000 for the down payment and 13.000.000 for everything. Those
    // two sums are the borders that the spreading tests below probe.
    return tunggakan({"U1:um:5000000.00", "U2:um:5000000.00", "A1:ang:3000000.00"}, lain);
}

// The listed terms as "id=field" with "*" for a ticked one.
QString baris(const IsianBayar &i)
{
    // Reads tampil(), so a term hidden by the mode is missing from the text even if it is ticked.
    // Tests that care about hidden terms must also ask dicentang() or alokasi().
    QStringList h;
    for (const TerminTagihan &t : i.tampil())
        h << t.id() + u'=' + i.nominal(t.id()) + (i.dicentang(t.id()) ? QStringLiteral("*") : QString());
    return h.join(u',');
}

// A complete method and account, passed to masalah() so that whatever it reports comes from the
// amounts or the contract and not from a missing choice.
const std::optional<MetodeBayar> kTransfer = MetodeBayar{"3", "T", "TRANSFER"};
const std::optional<Rekening> kBank = Rekening{"4", "0012345", "BTN", "B", {}};

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. The rows share no state, since the tests build their own IsianBayar.
class BayarFormTest : public QObject {
    Q_OBJECT

private slots:
    // The state straight after construction: the mode depends on whether a down payment is still
    // owed, and the first term shown is ticked with its balance.
    void awal_data()
    {
        QTest::addColumn<QStringList>("termin");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("baris");
        QTest::addColumn<QString>("total");
        // A0 comes first in the schedule but stays hidden while a down payment is open. U2 shows
        // 250 for a balance of 250,50, because fields hold whole rupiah, and it adds nothing to
        // the total while unticked.
        QTest::newRow("uang muka dulu") << QStringList{"A0:ang:1000.00", "U1:um:5000000.00", "U2:um:250.50"}
                                        << "Uang Muka"
                                        << "U1=5.000.000*,U2=250"
                                        << "5.000.000";
        // U0 has been paid in full, so no down payment is owed. The form opens with all terms and
        // ticks A1 instead.
        QTest::newRow("tanpa uang muka") << QStringList{"U0:um:0.00:5000000", "A1:ang:3000000.00", "A2:ang:10.00"}
                                         << "Semua Termin"
                                         << "A1=3.000.000*,A2=10"
                                         << "3.000.000";
        QTest::newRow("lunas semua") << QStringList{"U0:um:0.00"} << "Semua Termin"
                                     << ""
                                     << "0";
        // Less than a rupiah left on a term counts as paid: the late instalment shows at once.
        QTest::newRow("uang muka kurang sen")
            << QStringList{"U1:um:0.50:5000000", "A1:ang:2500000.00"} << "Semua Termin"
            << "A1=2.500.000*"
            << "2.500.000";
        // One sen decides here: 0,99 is left out as paid and 1,00 is listed, so the first tick
        // goes to the second term.
        QTest::newRow("sisa 99 sen") << QStringList{"A1:ang:0.99", "A2:ang:1.00"} << "Semua Termin"
                                     << "A2=1*"
                                     << "1";
    }
    void awal()
    {
        QFETCH(QStringList, termin);
        QFETCH(QString, mode);
        QFETCH(QString, baris);
        QFETCH(QString, total);
        // Nothing is typed or ticked before the checks, so the constructor alone has to set the
        // mode, the first tick and the total.
        const IsianBayar i(tunggakan(termin));
        QCOMPARE(labelModeTermin(i.mode()), mode);
        // The fetched column named baris hides the helper inside this function, hence the leading
        // colons.
        QCOMPARE(::baris(i), baris);
        QCOMPARE(i.total(), total);
        QCOMPARE(i.lebih(), 0);
        // A valid method and account are given, so having no term to pay is the reason for the
        // problem.
        if (baris.isEmpty())
            QCOMPARE(i.masalah(kTransfer, kBank, {}), kMasalahKosong);
    }

    // The typed total spread in schedule order, switching to all terms above the down payment.
    void bagi_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("baris");
        // The excess is counted in whole rupiah, unlike totalSen() and alokasi().
        QTest::addColumn<qint64>("lebih");
        QTest::addColumn<QString>("masalah"); // "" for none
        // U1 takes its full 5.000.000 and the remaining 2.500.000 goes to U2. The down payment can
        // hold it all, so the mode stays.
        QTest::newRow("7.500.000 dua uang muka") << "7.500.000"
                                                 << "Uang Muka"
                                                 << "U1=5.000.000*,U2=2.500.000*" << qint64(0) << "";
        // Exactly the sum of the down payment still fits, which fixes the border of the mode
        // switch as "more than" and not "at least".
        QTest::newRow("pas uang muka tetap") << "10.000.000"
                                             << "Uang Muka"
                                             << "U1=5.000.000*,U2=5.000.000*" << qint64(0) << "";
        // One rupiah above the down payment moves the form to all terms, and that rupiah lands on
        // A1.
        QTest::newRow("10.000.001 pindah mode") << "10.000.001"
                                                << "Semua Termin"
                                                << "U1=5.000.000*,U2=5.000.000*,A1=1*" << qint64(0) << "";
        // Each term stops at its balance. Of the 20.000.000 typed, 13.000.000 is placed and
        // 7.000.000 is reported as excess instead of being added to a term.
        QTest::newRow("melebihi semua") << "20.000.000"
                                        << "Semua Termin"
                                        << "U1=5.000.000*,U2=5.000.000*,A1=3.000.000*" << qint64(7'000'000)
                                        << "Nominal dibayar melebihi total sisa tagihan (lebih Rp 7.000.000).";
        // Clearing the total removes the tick that the form opened with, and the unticked fields
        // show their full balances again.
        QTest::newRow("dikosongkan") << ""
                                     << "Uang Muka"
                                     << "U1=5.000.000,U2=5.000.000" << qint64(0) << kMasalahKosong;
        // A number this long is read as kMaksNominal, so the excess is that limit less the
        // 13.000.000 owed.
        QTest::newRow("lebih dari 15 digit")
            << "12345678901234567890"
            << "Semua Termin"
            << "U1=5.000.000*,U2=5.000.000*,A1=3.000.000*" << qint64(kMaksNominal - 13'000'000)
            << masalahLebih(kMaksNominal - 13'000'000);
    }
    void bagi()
    {
        QFETCH(QString, total);
        QFETCH(QString, mode);
        QFETCH(QString, baris);
        QFETCH(qint64, lebih);
        QFETCH(QString, masalah);
        IsianBayar i(contoh());
        i.ketikTotal(total);
        QCOMPARE(labelModeTermin(i.mode()), mode);
        QCOMPARE(::baris(i), baris);
        QCOMPARE(i.lebih(), lebih);
        // An empty optional means no problem and is turned into "" to match the column.
        QCOMPARE(i.masalah(kTransfer, kBank, {}).value_or(QString()), masalah);
        // The total comes back exactly as typed, even when empty or too long. The twenty-digit row
        // has no dots and must not gain them while the user is typing.
        QCOMPARE(i.total(), total);
    }

    // A spread in all terms, then back to "Uang Muka": the ticked instalment is hidden but counted.
    void modeKembaliTetapDihitung()
    {
        // The extra rupiah is needed: it puts a tick on A1, which going back to the down-payment
        // mode then hides.
        IsianBayar i(contoh());
        i.ketikTotal(QStringLiteral("10.000.001"));
        i.setMode(ModeTermin::uangMuka);
        QCOMPARE(::baris(i), QStringLiteral("U1=5.000.000*,U2=5.000.000*"));
        QVERIFY(i.dicentang(QStringLiteral("A1")));
        QCOMPARE(i.totalSen(), qint64(1'000'000'100));
        QCOMPARE(i.alokasi().value(QStringLiteral("A1")), qint64(100));
        // The button label follows the mode and not the ticks, so it names the down payment
        // although an instalment is being paid too.
        QCOMPARE(i.labelLunasi(), QStringLiteral("Lunasi UM"));
        QCOMPARE(i.terminDibayar().size(), 3);
    }

    // Ticks and term fields set the total; the fill button fills the mode's balances.
    void centangDanLunasi()
    {
        // U1 is already ticked with 5.000.000 when the form opens, so ticking U2 brings the total
        // to 10.000.000.
        IsianBayar i(contoh());
        i.centang(QStringLiteral("U2"), true);
        QCOMPARE(i.total(), QStringLiteral("10.000.000"));
        // A ticked field replaces that term's share: 5.000.000 + 1.250.000 = 6.250.000.
        i.ketikNominal(QStringLiteral("U2"), QStringLiteral("1.250.000"));
        QCOMPARE(i.total(), QStringLiteral("6.250.000"));
        i.ketikNominal(QStringLiteral("A1"), QStringLiteral("9")); // not ticked: the total stays
        QCOMPARE(i.total(), QStringLiteral("6.250.000"));
        i.centang(QStringLiteral("U1"), false);
        QCOMPARE(i.total(), QStringLiteral("1.250.000"));
        // Unticked terms are absent from the allocation rather than present with zero. The 9 typed
        // for A1 does not appear, and 1.250.000 rupiah become 125.000.000 sen.
        QCOMPARE(i.alokasi(), (AlokasiBayar{{QStringLiteral("U2"), 125'000'000}}));

        // Filling ticks U1 again and replaces the 1.250.000 typed for U2 with its full balance. A1
        // lies outside the mode and is not ticked.
        i.lunasi();
        QCOMPARE(i.total(), QStringLiteral("10.000.000"));
        QCOMPARE(::baris(i), QStringLiteral("U1=5.000.000*,U2=5.000.000*"));
        i.setMode(ModeTermin::semua);
        QCOMPARE(i.labelLunasi(), QStringLiteral("Lunasi semua"));
        // With all terms shown, the fill also replaces the 9 left in A1 by 3.000.000, giving
        // 13.000.000.
        i.lunasi();
        QCOMPARE(i.total(), QStringLiteral("13.000.000"));
        QCOMPARE(i.totalSen(), qint64(1'300'000'000));
    }

    // Balances below a rupiah and the sen of a balance are never spread; paying more than the
    // balance of a term is caught.
    void sen_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("ketikKecil"); // typed into the 1,50 term after ticking it
        QTest::addColumn<QString>("baris");
        QTest::addColumn<QString>("masalah");
        // B is offered as 1.000.000 without its 50 sen, so this total is used up by B and K stays
        // unticked.
        QTest::newRow("1.000.000,50 dibagi 1.000.000") << "1.000.000"
                                                       << ""
                                                       << "B=1.000.000*,K=1"
                                                       << "";
        // 2 rupiah are 200 sen against a balance of 150, so the check compares in sen. Rounding
        // the balance up to 2 would let this through.
        QTest::newRow("1,50 diisi 2") << "1.000.000"
                                      << "2"
                                      << "B=1.000.000*,K=2*"
                                      << "Angsuran termin 2 melebihi sisa tagihan.";
    }
    void sen()
    {
        QFETCH(QString, total);
        QFETCH(QString, ketikKecil);
        QFETCH(QString, baris);
        QFETCH(QString, masalah);
        IsianBayar i(tunggakan({"B:ang:1000000.50", "K:ang:1.50"}));
        QCOMPARE(i.nominal(QStringLiteral("B")), QStringLiteral("1.000.000"));
        i.ketikTotal(total);
        // The total is spread first because spreading sets the ticks itself. The small term is
        // then ticked and typed by hand, going past the balance that the spread respects.
        if (!ketikKecil.isEmpty()) {
            i.centang(QStringLiteral("K"), true);
            i.ketikNominal(QStringLiteral("K"), ketikKecil);
        }
        QCOMPARE(::baris(i), baris);
        QCOMPARE(i.masalah(kTransfer, kBank, {}).value_or(QString()), masalah);
        // What is paid leaves the sen on the term.
        QCOMPARE(saldoSen(i.belumLunas().first()) - i.alokasi().value(QStringLiteral("B")), qint64(50));
    }

    // A term field holding more digits than a field takes is read as the largest amount, so an
    // amount in sen and the sums of the largest balances stay within qint64.
    void nominalBesar()
    {
        // Too many digits give the limit, not zero and not a wrapped number. Text around the
        // digits is skipped, and empty text is zero.
        QCOMPARE(nominalIsian(QStringLiteral("99.999.999.999.999.999.999")), kMaksNominal);
        QCOMPARE(nominalIsian(QStringLiteral("Rp 1.234")), qint64(1234));
        QCOMPARE(nominalIsian(QString()), qint64(0));
        // 90.000.000.000.000.000 rupiah are 9·10^18 sen, just below the qint64 limit of about
        // 9,22·10^18. Two such balances no longer fit when added in sen, so the expected total of
        // the fill needs a sum in rupiah.
        IsianBayar i(tunggakan({"A:ang:90000000000000000.00", "B:ang:90000000000000000.00", "C:ang:5.00"}));
        i.lunasi();
        QCOMPARE(i.total(), QStringLiteral("180.000.000.000.000.005"));
        for (const char *id : {"A", "B", "C"}) {
            i.centang(QString::fromLatin1(id), true);
            i.ketikNominal(QString::fromLatin1(id), QStringLiteral("123456789012345678901234567890"));
        }
        QCOMPARE(i.alokasi().value(QStringLiteral("A")), kMaksNominal * 100);
        QCOMPARE(i.totalSen(), 3 * kMaksNominal * 100);
        // The limit is below the balances of A and B, so they pass. C owes 5 and is the first term
        // found to be overpaid.
        QCOMPARE(i.masalah(kTransfer, kBank, {}), QStringLiteral("Angsuran termin 3 melebihi sisa tagihan."));
    }

    // The checks in their order; the first that fails is the form's problem.
    void masalah_data()
    {
        QTest::addColumn<QByteArray>("lain");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("metode");
        QTest::addColumn<bool>("rekening");
        QTest::addColumn<QString>("giroNama"); // the method's name ("" for TRANSFER)
        QTest::addColumn<QString>("giro");
        QTest::addColumn<QString>("harap");
        // Everything is wrong at once: PPN, an active fine, an excess total, no method and no
        // account. PPN must be the one reported.
        QTest::newRow("ppn") << QByteArray(",'ppn_persen':'11','is_aktif_denda':'1'") << "20.000.000" << false << false
                             << ""
                             << ""
                             << "Kontrak ini memakai PPN — catat pembayarannya lewat web Kavera.";
        QTest::newRow("denda aktif") << QByteArray(",'is_aktif_denda':'1'") << "1" << true << true << ""
                                     << ""
                                     << "Denda aktif pada kontrak ini — catat pembayarannya lewat web Kavera.";
        // A missing account and a missing method give the same message, so each is tried with the
        // other present.
        QTest::newRow("tanpa rekening") << QByteArray() << "1" << true << false << ""
                                        << "" << kMasalahMetode;
        QTest::newRow("tanpa metode") << QByteArray() << "1" << false << true << ""
                                      << "" << kMasalahMetode;
        // A number made of spaces counts as empty.
        QTest::newRow("giro tanpa nomor") << QByteArray() << "1" << true << true << "BILYET GIRO"
                                          << "  "
                                          << "Isi nomor giro/cek.";
        QTest::newRow("giro bernomor") << QByteArray() << "1" << true << true << "BILYET GIRO"
                                       << "GR-1"
                                       << "";
        QTest::newRow("transfer tanpa giro") << QByteArray() << "1" << true << true << ""
                                             << ""
                                             << "";
    }
    void masalah()
    {
        QFETCH(QByteArray, lain);
        QFETCH(QString, total);
        QFETCH(bool, metode);
        QFETCH(bool, rekening);
        QFETCH(QString, giroNama);
        QFETCH(QString, giro);
        QFETCH(QString, harap);
        IsianBayar i(contoh(lain.constData()));
        i.ketikTotal(total);
        std::optional<MetodeBayar> m;
        // The giro method is built with an empty second field, so its name is what makes a number
        // required.
        if (metode)
            m = giroNama.isEmpty() ? *kTransfer : MetodeBayar{"9", "", giroNama};
        QCOMPARE(i.masalah(m, rekening ? kBank : std::nullopt, giro).value_or(QString()), harap);
    }

    // The defaults offered when the form opens, and how the account follows a change of method. In
    // the accounts, "K" marks a cash box and "B" a bank.
    void metodeDanRekening()
    {
        const MetodeBayar cash{"1", "C", "Cash"};
        const MetodeBayar transfer{"2", "T", "Transfer"};
        const MetodeBayar giro{"3", "G", "Giro"};
        // Transfer wins although it is last in the list. Without it the first method is taken, and
        // an empty list gives none.
        QCOMPARE(metodeAwal({cash, giro, transfer})->id, QStringLiteral("2"));
        QCOMPARE(metodeAwal({cash, giro})->id, QStringLiteral("1"));
        QVERIFY(!metodeAwal({}));

        const Rekening kas{"1", "", "KAS", "K", {}};
        const Rekening kas2{"5", "", "Kas Kecil", "K", {}};
        const Rekening btn{"4", "001", "BTN", "B", {}};
        const Rekening bca{"6", "002", "BCA", "B", {}};
        const QList<Rekening> semua{kas, btn, kas2, bca};
        // The first bank is preferred over the cash box listed before it. With cash boxes alone,
        // the first of them is used.
        QCOMPARE(rekeningAwal(semua)->id, QStringLiteral("4"));
        QCOMPARE(rekeningAwal({kas, kas2})->id, QStringLiteral("1"));
        QVERIFY(!rekeningAwal({}));
        // "CASH" moves to the first cash box, another method back to the first bank.
        QCOMPARE(rekeningUntukMetode(cash, bca, semua)->id, QStringLiteral("1"));
        QCOMPARE(rekeningUntukMetode(transfer, kas2, semua)->id, QStringLiteral("4"));
        // bca is already a bank, so it is kept and not replaced by btn, the first bank in the
        // list.
        QCOMPARE(rekeningUntukMetode(giro, bca, semua)->id, QStringLiteral("6"));
        // With no cash box to move to, the current account stays. The next check is the same case
        // for a missing bank.
        QCOMPARE(rekeningUntukMetode(cash, bca, {btn, bca})->id, QStringLiteral("6"));
        QCOMPARE(rekeningUntukMetode(transfer, kas, {kas})->id, QStringLiteral("1"));
        QCOMPARE(kodeBukti(kas), QStringLiteral("KM"));
        QCOMPARE(kodeBukti(btn), QStringLiteral("BM"));
        // The project's own accounts; the company's only when it has none.
        QCOMPARE(rekeningPenerima({btn}, semua).size(), 1);
        QCOMPARE(rekeningPenerima({}, semua).size(), 4);
    }

    // A payment found by the voucher number of a post without an answer is that post only for the
    // same contract and amount.
    void pembayaranKiriman_data()
    {
        QTest::addColumn<QByteArray>("baris");
        QTest::addColumn<bool>("harap");
        QTest::newRow("sama") << QByteArray("{'arkon_no':'KTR/BPM/0005','cinv_byr_nom':'100000.00'}") << true;
        // A column that is absent does not count as a difference, so a sparse answer still
        // matches.
        QTest::newRow("tanpa kolom") << QByteArray("{'cinv_byr_no':'BM/1'}") << true;
        QTest::newRow("kontrak lain") << QByteArray("{'arkon_no':'KTR/BPM/0001','cinv_byr_nom':'100000.00'}") << false;
        // The amount has to agree to the sen: 100000.01 is 10.000.001 sen against the 10.000.000
        // passed in.
        QTest::newRow("nominal lain") << QByteArray("{'arkon_no':'KTR/BPM/0005','cinv_byr_nom':'100000.01'}") << false;
    }
    void pembayaranKiriman()
    {
        QFETCH(QByteArray, baris);
        QFETCH(bool, harap);
        const KontrakBayar k(Baris::dari(objek(uji::j("{'arkon_id':'81009','arkon_no':'KTR/BPM/0005'}"))));
        const PembayaranKonsumen p(Baris::dari(objek(uji::j(baris.constData()))));
        // The slot has the same name as the function under test and would hide it, so the
        // namespace has to be written out.
        QCOMPARE(lotwise::pembayaranKiriman(p, k, 10'000'000), harap);
    }

    void teks()
    {
        const KontrakBayar k(Baris::dari(
            objek(uji::j("{'arkon_id':'81009','arkon_no':'KTR/BPM/0005','cus_nm':'Rudi Hartono','sprop_blok':'C-07',"
                         "'sprop_cluster':'BOUGENVILLE'}"))));
        QCOMPARE(subjudulBayar(k), QStringLiteral("Rudi Hartono  ·  C-07 Bougenville  ·  KTR/BPM/0005"));
        QCOMPARE(labelBayar(k), QStringLiteral("Rudi Hartono (C-07)"));
        // Only the cluster is recased: a block keeps its letters as written.
        const KontrakBayar dg(Baris::dari(objek(
            uji::j("{'arkon_no':'KTR/GAR/0003','cus_nm':'Sari','sprop_blok':'DG-28','sprop_cluster':'GRAND CITY'}"))));
        QCOMPARE(subjudulBayar(dg), QStringLiteral("Sari  ·  DG-28 Grand City  ·  KTR/GAR/0003"));
        // 750.000.050 sen are 7.500.000,50, and the text drops the sen. The date part is built
        // with tanggalPanjang, so its wording is not checked here.
        QCOMPARE(teksKonfirmasiBayar(750'000'050, k, QDate(2026, 3, 5)),
                 QStringLiteral("Pembayaran Rp 7.500.000 dari Rudi Hartono (C-07) tanggal ") +
                     tanggalPanjang(QDate(2026, 3, 5)) + QStringLiteral(" akan dicatat di Kavera."));
        // Empty parts vanish together with their dash, so no separator is left hanging. The next
        // check has all four parts present.
        QCOMPARE(pesanSnackBayar("BM/1", "", "Tersimpan.", ""), QStringLiteral("BM/1 — Tersimpan."));
        QCOMPARE(pesanSnackBayar("BM/1", "00012/KWT", "Tersimpan.", kKwtBelumDicek),
                 QStringLiteral("BM/1 — Kwitansi 00012/KWT — Tersimpan. — ") + kKwtBelumDicek);

        const Tunggakan t = tunggakan({"A:ang:1000000.00:250000.50", "B:ang:2000000.00"});
        QCOMPARE(judulTermin(t.termin[0]), QStringLiteral("Angsuran · termin 1"));
        QCOMPARE(teksSisaTermin(t.termin[0]), QStringLiteral("Sisa Rp 1.000.000"));
        // The paid 250.000,50 is shown without its sen. The second term has nothing paid, so its
        // billed amount is shown instead.
        QCOMPARE(teksTerbayarTermin(t.termin[0]), QStringLiteral("terbayar Rp 250.000"));
        QCOMPARE(teksTerbayarTermin(t.termin[1]), QStringLiteral("tagihan Rp 2.000.000"));
        const TerminTagihan telat(
            Baris::dari(objek(uji::j("{'arkond_id':'X','tgl_jth_tempo':'2026-02-10','terlambat':'3'}"))));
        QCOMPARE(infoTermin(telat),
                 QStringLiteral("jatuh tempo ") + dmy(QDate(2026, 2, 10)) + QStringLiteral(" · terlambat 3 hari"));
        // Without a due date and without days late the line is empty, not a label with no value.
        QCOMPARE(infoTermin(t.termin[1]), QString());
    }
};

// No application object is created, so a test added here must not need an event loop. The moc
// include after it is required because the Q_OBJECT class lives in a .cpp file.
QTEST_APPLESS_MAIN(BayarFormTest)
#include "bayar_form_test.moc"
