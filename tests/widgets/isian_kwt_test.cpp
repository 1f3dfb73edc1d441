/*
 * Drives an IsianKwt field by key presses and clicks and checks what it shows against the text
 * kept in a TeksIsian. The field draws on two asynchronous results, a number format and the list
 * of numbers in use, and both must succeed before it counts as loaded. The caption, the hint and
 * the button for the next number then follow from these two, the typed text and a date. One
 * further test leaves the widget out and checks how the format of a project is found from stored
 * settings and a faked server answer.
 */
#include <QLineEdit>
#include <QObject>
#include <QTest>

#include <optional>

#include "json_uji.h"
#include "kavera_uji.h"
#include "models/format_kwt.h"
#include "models/penjualan.h"
#include "services/format_kwt_proyek.h"
#include "services/pengaturan_peran.h"
#include "services/peran.h"
#include "uji.h"
#include "widgets/isian_kwt.h"
#include "widgets/kontrol.h"

using namespace lotwise;
using uji::ok;
using uji::tunggu;

namespace {

const QDate k5Maret(2025, 3, 5);
// With code ABC, width 5 and the date above, "42" becomes 00042/KWT-ABC/III/25: the month is in
// Roman numerals and the year has two digits.
const QString kPola = QStringLiteral("{NO}/KWT-{KODE}/{BLN}/{TH}");

// The value is taken by copy, so it lives in the coroutine's frame and a temporary may be passed.
// A QCoro task starts at once, so the result is there when the call returns.
template <typename T> QCoro::Task<T> segera(T nilai)
{
    co_return nilai;
}

template <typename T> QCoro::Task<T> gagal()
{
    throw ApiException(QStringLiteral("Tidak dapat terhubung ke server."));
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call itself instead of being kept in the task for whoever awaits it.
    co_return T();
}

// What the test hands to the field: nothing means a failing list.
struct Isian {
    FormatKwt format{QStringLiteral("ABC"), kPola, 5};
    // An empty list is a successful load with no numbers in use, which differs from an unset
    // value.
    std::optional<QStringList> dipakai = QStringList();
    bool aktif = true;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QStringList>)

class IsianKwtTest : public QObject {
    Q_OBJECT

    TeksIsian teks;
    // Declared after teks, so the field is destroyed before the text it is tied to.
    std::unique_ptr<IsianKwt> f;

    // Builds and shows a new field and returns once both results are in. The pointer belongs to f
    // and is valid until the next call or cleanup.
    IsianKwt *buat(const Isian &i)
    {
        f.reset();
        HasilBersama<FormatKwt> format(segera(i.format));
        // An unset list picks the throwing coroutine; the format still succeeds, so only the list
        // is missing.
        HasilBersama<QStringList> dipakai(i.dipakai ? segera(*i.dipakai) : gagal<QStringList>());
        f = std::make_unique<IsianKwt>(teks, format, dipakai, k5Maret, i.aktif);
        f->resize(420, f->sizeHint().height());
        f->show();
        // On failure QTRY_VERIFY runs a plain return, which a function returning a pointer can't
        // contain. The lambda takes that return, so a timeout is recorded as a failure but the
        // code below still runs. The wait matters because both results are locals that end with
        // this function while the field lives on.
        [&] { QTRY_VERIFY(format.selesai() && dipakai.selesai()); }();
        uji::tenang();
        return f.get();
    }

    // Replaces the content through key events, as a user would. An empty string sends no keys
    // after the Backspace, so the editor is left empty.
    void ketik(const QString &s)
    {
        f->lineEdit()->selectAll();
        QTest::keyClick(f->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(f->lineEdit(), s);
    }

private slots:
    // Runs before each data row too, so text typed in one row doesn't reach the next.
    void init() { teks.kosongkan(); }
    void cleanup() { f.reset(); }

    // The caption for what is typed, with and without a loaded format.
    void keterangan_data()
    {
        QTest::addColumn<QString>("pola");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<bool>("daftarGagal");
        QTest::addColumn<QString>("ketikan");
        QTest::addColumn<QString>("harap");
        QTest::addColumn<bool>("tegas");
        QTest::newRow("angka dipola") << kPola << "ABC" << false << "42"
                                      << "Tersimpan: 00042/KWT-ABC/III/25" << true;
        QTest::newRow("kosong: contoh") << kPola << "ABC" << false << ""
                                        << "Ketik angkanya saja → 00123/KWT-ABC/III/25" << false;
        // Blanks count as empty for the caption, although the text itself keeps the three spaces.
        QTest::newRow("spasi saja: contoh") << kPola << "ABC" << false << "   "
                                            << "Ketik angkanya saja → 00123/KWT-ABC/III/25" << false;
        // Text that isn't a plain number is only trimmed; neither the padding nor the pattern is
        // applied.
        QTest::newRow("huruf apa adanya") << kPola << "ABC" << false << " A-12 "
                                          << "Tersimpan: A-12" << true;
        // The pattern asks for {KODE} and there is none, so the pattern is dropped and only the
        // padding to five digits stays: 7 becomes 00007.
        QTest::newRow("KODE tanpa kode") << kPola << "" << false << "7"
                                         << "Tersimpan: 00007" << true;
        QTest::newRow("daftar gagal, kosong") << kPola << "ABC" << true << ""
                                              << "Boleh dikosongkan" << false;
        // Without a loaded format even a plain number stays as typed, apart from the trimming: 42
        // and not 00042.
        QTest::newRow("daftar gagal, diketik") << kPola << "ABC" << true << " 42 "
                                               << "Tersimpan: 42" << true;
    }
    void keterangan()
    {
        QFETCH(QString, pola);
        QFETCH(QString, kode);
        QFETCH(bool, daftarGagal);
        QFETCH(QString, ketikan);
        QFETCH(QString, harap);
        QFETCH(bool, tegas);
        Isian i;
        i.format = FormatKwt(kode, pola, 5);
        if (daftarGagal)
            i.dipakai.reset();
        buat(i);
        QCOMPARE(f->dimuat(), !daftarGagal);
        ketik(ketikan);
        // The form gets exactly what was typed, so " A-12 " keeps its blanks here; only the
        // caption shows it trimmed.
        QCOMPARE(teks.teks(), ketikan);
        QCOMPARE(f->keterangan(), harap);
        QCOMPARE(f->teksKeterangan()->teks(), harap);
        QCOMPARE(f->keteranganTegas(), tegas);
        QCOMPARE(f->teksKeterangan()->gaya().bobot, tegas ? 600 : 400);
        // The list is empty or failed in these rows, so there is no highest number to continue
        // from and the fixed example stays.
        QCOMPARE(f->lineEdit()->placeholderText(), QStringLiteral("mis. 3849"));
        QVERIFY(!f->tombolTampil());
    }

    // The proposal from the numbers in use: the highest running number of those that fit, any
    // month or year, any letter case; the hint, the caption's end and the button follow it.
    void saran_data()
    {
        QTest::addColumn<QStringList>("dipakai");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("terakhir"); // "" for none
        QTest::addColumn<bool>("tombol");
        // Two entries fit the format, 41 and 7, so the proposal is 41 + 1 = 00042. KW-77 doesn't
        // fit, and its larger 77 must not win.
        const QStringList biasa{"00041/KWT-ABC/II/25", "00007/KWT-ABC/III/25", "KW-77"};
        QTest::newRow("tertinggi") << biasa << true << "00042"
                                   << "00041/KWT-ABC/II/25" << true;
        // 50 beats 41 although its year is earlier, and it is found despite the small letters and
        // outer blanks. The caption shows it trimmed but in its own letter case.
        QTest::newRow("huruf kecil") << QStringList{"00041/KWT-ABC/II/25", " 00050/kwt-abc/iv/24 "} << true << "00051"
                                     << "00050/kwt-abc/iv/24" << true;
        // The last entry has the right shape but the code XYZ, so its 41 doesn't count for ABC.
        QTest::newRow("tak ada yang cocok") << QStringList{"KW-77", "", "00041/KWT-XYZ/II/25"} << true << "mis. 3849"
                                            << "" << false;
        QTest::newRow("nonaktif: tanpa tombol") << biasa << false << "00042"
                                                << "00041/KWT-ABC/II/25" << false;
    }
    void saran()
    {
        QFETCH(QStringList, dipakai);
        QFETCH(bool, aktif);
        QFETCH(QString, hint);
        QFETCH(QString, terakhir);
        QFETCH(bool, tombol);
        Isian i;
        i.dipakai = dipakai;
        i.aktif = aktif;
        buat(i);
        QCOMPARE(f->lineEdit()->placeholderText(), hint);
        QCOMPARE(f->lineEdit()->isEnabled(), aktif);
        const QString contoh = QStringLiteral("Ketik angkanya saja → 00123/KWT-ABC/III/25");
        QCOMPARE(f->keterangan(), terakhir.isEmpty() ? contoh : contoh + QStringLiteral(" · terakhir ") + terakhir);
        QCOMPARE(f->tombolTampil(), tombol);
        QCOMPARE(f->tombolBerikutnya()->isVisible(), tombol);
        if (!tombol)
            return;
        QTest::mouseClick(f->tombolBerikutnya(), Qt::LeftButton);
        // The click puts in only the running number, 00042. The rest of the pattern appears in the
        // caption, just as for a typed number.
        QCOMPARE(teks.teks(), hint);
        QCOMPARE(f->lineEdit()->text(), hint);
        QCOMPARE(f->keterangan(),
                 QStringLiteral("Tersimpan: ") + hint + QStringLiteral("/KWT-ABC/III/25 · terakhir ") + terakhir);
    }

    // The date fills the month and year; a text set by the form shows in the editor.
    void tanggalDanTeksDariForm()
    {
        buat(Isian());
        teks.setTeks(QStringLiteral("9"));
        QCOMPARE(f->lineEdit()->text(), QStringLiteral("9"));
        // The text stays 9; only the caption is worked out again, with December as XII and 2026 as
        // 26.
        f->setTanggal(QDate(2026, 12, 31));
        QCOMPARE(f->keterangan(), QStringLiteral("Tersimpan: 00009/KWT-ABC/XII/26"));
        f->setAktif(false);
        QVERIFY(!f->lineEdit()->isEnabled());
    }

    // Until both pending values arrive the field works without a format.
    void menungguKeduanya()
    {
        HasilBersama<FormatKwt> format(segera(FormatKwt(QStringLiteral("ABC"), kPola, 5)));
        // The lambda captures nothing, so its coroutine can outlive the temporary lambda object.
        // The format is ready at once and the list comes after 150 ms, which leaves a time with
        // just one of the two.
        HasilBersama<QStringList> dipakai([]() -> QCoro::Task<QStringList> {
            QCoro::Task<void> t = uji::tidur(150);
            co_await std::move(t);
            co_return QStringList{"00041/KWT-ABC/II/25"};
        }());
        f = std::make_unique<IsianKwt>(teks, format, dipakai, k5Maret, true);
        f->show();
        QVERIFY(!f->dimuat());
        QCOMPARE(f->keterangan(), QStringLiteral("Boleh dikosongkan"));
        QTRY_VERIFY(f->dimuat());
        QCOMPARE(f->lineEdit()->placeholderText(), QStringLiteral("00042"));
        QVERIFY(f->tombolBerikutnya()->isVisible());
    }

    // The format of a project: its stored setting, else the project's own defaults; by id, the
    // project the account may open, else the setting of the id alone, else the default pattern.
    void formatProyek()
    {
        uji::KaveraUji kavera;
        InfoAkun::bersihkan();
        // The settings are shared by the whole program, so the old value is kept and put back at
        // the end.
        const PengaturanPeran lama = PengaturanPeranStore::aktif.value();
        // Id 11 has a setting and is in the project list below, 14 is only in the list, 99 only
        // has a setting, and 50 has neither.
        PengaturanPeranStore::aktif = PengaturanPeran::bawaan()
                                          .aturKwt(QStringLiteral("11"), AturKwt{QStringLiteral("{NO}/{KODE}"), 4, {}})
                                          .aturKwt(QStringLiteral("99"), AturKwt{QStringLiteral("K{NO}"), 3, {}});
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek",
                            ok("{'status':true,'daftarProyek':[{'prj_id':'11','prj_nm':'Griya Asri','prj_kd':'GAR1'},"
                               "{'prj_id':'14','prj_nm':'Taman Sentosa','prj_kd':'TSN'}]}"));
        const UserSession s = uji::sesiKasir();
        // Pattern and width come from the setting, the code from the list, where GAR1 gives GAR.
        QCOMPARE(tunggu(formatKwtProyek(s, QStringLiteral("11"))), FormatKwt(QStringLiteral("GAR"), "{NO}/{KODE}", 4));
        QCOMPARE(tunggu(formatKwtProyek(s, QStringLiteral("14"))), FormatKwt(QStringLiteral("TSN"), kPola, 5));
        // The account's list lacks 99, so its setting applies with an empty code.
        QCOMPARE(tunggu(formatKwtProyek(s, QStringLiteral("99"))), FormatKwt(QString(), QStringLiteral("K{NO}"), 3));
        const FormatKwt asing = tunggu(formatKwtProyek(s, QStringLiteral("50")));
        QCOMPARE(asing, FormatKwt(QString(), kPola, 5));
        // The default pattern needs a code and this format has none, so 7 is only padded.
        QCOMPARE(asing.susun(QStringLiteral("7"), k5Maret), QStringLiteral("00007"));
        QCOMPARE(formatKwtUntuk(std::nullopt), FormatKwt(QString(), kPola, 5));
        // With the project at hand no list is needed: the code comes from the object and the
        // pattern from the setting stored under its id.
        Proyek p;
        p.id = QStringLiteral("99");
        p.kode = QStringLiteral("PNG");
        QCOMPARE(formatKwtUntuk(p), FormatKwt(QStringLiteral("PNG"), QStringLiteral("K{NO}"), 3));

        // A failed look-up of the projects gives the default format, whatever is stored.
        InfoAkun::bersihkan();
        kavera.server.jawab("/api/Ctrl_11800_list/list_proyek", ok("{'status':false,'message':'Akses ditolak'}"));
        QCOMPARE(tunggu(formatKwtProyek(s, QStringLiteral("11"))), FormatKwt::bawaan());
        PengaturanPeranStore::aktif = lama;
        InfoAkun::bersihkan();
    }
};

QTEST_MAIN(IsianKwtTest)
#include "isian_kwt_test.moc"
