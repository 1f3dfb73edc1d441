// The sandbox's budget items over loopback with raw form posts: the lists and their odd seed
// rows, the writes read back with Kavera's refusals, the hook that refuses the n-th use per
// project, and the notes of what was sent.
#include <QObject>
#include <QTest>
#include <QUrl>

#include <boost/json.hpp>

#include "jawaban_sandbox_uji.h"
#include "lingkungan_sandbox.h"
#include "services/auth_service.h"
#include "services/http.h"
#include "uji.h"
#include "utils/json.h"

using namespace lotwise;
using lotwise::uji::tunggu;
using uji::cari;
using uji::ok;
using uji::teks;

namespace bj = boost::json;

namespace {

// "prj_id=rab_value" of a row's items, in order; a name-less entry marked with "?".
QStringList pakai(const bj::object &baris)
{
    QStringList h;
    const bj::value *items = baris.if_contains("items");
    if (items && items->is_array())
        for (const bj::value &v : items->get_array()) {
            const bj::object &o = v.get_object();
            h.append(teks(o, "prj_id") + (o.contains("prj_nm") ? u"=" : u"?=") + teks(o, "rab_value"));
        }
    return h;
}

} // namespace

class MasterRabSandboxTest : public QObject, uji::LingkunganSandbox {
    Q_OBJECT

    UserSession sesi;

    bj::object kirim(const QString &path, const QByteArray &fields = {})
    {
        return uji::objek(kirimKavera(sesi, path, fields));
    }
    bj::array daftar(const QString &path)
    {
        const bj::object o = kirim(path);
        const bj::value *v = o.if_contains("list_data");
        return v && v->is_array() ? v->get_array() : bj::array();
    }
    QStringList pakaiItem(const QString &id)
    {
        const std::optional<bj::object> r = cari(daftar(QStringLiteral("Item_rab/get_all_item_proyek")), "rab_id", id);
        return r ? pakai(*r) : QStringList{QStringLiteral("<tidak ada>")};
    }
    bj::object pakaiDi(const QString &id, const QString &prj, const QString &nilai)
    {
        return kirim(QStringLiteral("Item_rab/update_rab_proyek"),
                     ("rab_id=" + id + "&prj_id=" + prj + "&rab_value=" + nilai).toUtf8());
    }
    static QByteArray itemData(const char *json)
    {
        return "item_data=" + QUrl::toPercentEncoding(QString::fromUtf8(json));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(mulaiSandbox(), qPrintable(sandbox.galat()));
        sesi = masuk(QStringLiteral("admin"));
    }

    // The seed's odd rows: groups that differ only in case, order numbers "12", "9", "" and
    // "x", an item outside the cash flow, one per project entry of every company project and a
    // name-less use of a project no longer listed.
    void daftarBenih()
    {
        const bj::array akun = daftar(QStringLiteral("Item_rab/get_all_item_akun"));
        QCOMPARE(akun.size(), std::size_t(9));
        QStringList urut;
        for (const bj::value &v : akun)
            urut.append(teks(v.get_object(), "no_urut"));
        for (const char *n : {"12", "9", "", "x"})
            QVERIFY2(urut.contains(QString::fromLatin1(n)), n);
        QCOMPARE(teks(*cari(akun, "rab_id", QStringLiteral("8")), "rab_cashflow"), QStringLiteral("0"));
        QCOMPARE(teks(*cari(akun, "rab_id", QStringLiteral("4")), "coa_nm"), QStringLiteral("Biaya Prasarana"));

        QStringList grup;
        for (const bj::value &v : daftar(QStringLiteral("Item_rab/get_distinct_item_list")))
            grup.append(teks(v.get_object(), "rab_group1"));
        QVERIFY(grup.contains(u"PEKERJAAN PERSIAPAN"_qs));
        QVERIFY(grup.contains(u"Pekerjaan Persiapan"_qs));
        QCOMPARE(grup.removeDuplicates(), 0);

        QCOMPARE(pakaiItem(QStringLiteral("4")), (QStringList{"11=1", "14=1", "17=1", "20=0", "23=0"}));
        QCOMPARE(pakaiItem(QStringLiteral("7")), (QStringList{"11=0", "14=0", "17=0", "20=0", "23=0", "99?=1"}));
    }

    // An add takes the next id; a change keeps the account; a used code, a missing id, a bad
    // body, an unknown project and an unknown item are refused and store nothing; a use and a
    // release read back (a stored use of a project no longer listed can be released); a delete
    // takes the item from both lists.
    void tulis()
    {
        bj::object j = kirim(QStringLiteral("Item_rab/create_item"),
                             itemData(R"([{"rab_id":"0","rab_kode":"Z01","rab_nama":"Pagar <b>Keliling</b>",)"
                                      R"("rab_group1":"PRASARANA","rab_group2":"C. JALAN & SALURAN","no_urut":"30",)"
                                      R"("rab_cashflow":"1","jnshpp_id":"0"}])"));
        QVERIFY2(ok(j), qPrintable(teks(j, "message")));
        const std::optional<bj::object> baru =
            cari(daftar(QStringLiteral("Item_rab/get_all_item_akun")), "rab_kode", QStringLiteral("Z01"));
        QVERIFY(baru);
        const QString id = teks(*baru, "rab_id");
        QCOMPARE(id, QStringLiteral("10"));
        QCOMPARE(teks(*baru, "rab_nama"), QStringLiteral("Pagar <b>Keliling</b>"));

        j = kirim(QStringLiteral("Item_rab/create_item"),
                  itemData(R"([{"rab_id":"4","rab_kode":"F07","rab_nama":"Jalan Utama","rab_group1":"PRASARANA",)"
                           R"("rab_group2":"C. JALAN","no_urut":"12","rab_cashflow":"0","jnshpp_id":"2"}])"));
        QVERIFY2(ok(j), qPrintable(teks(j, "message")));
        const bj::object ubah = *cari(daftar(QStringLiteral("Item_rab/get_all_item_akun")), "rab_id", u"4"_qs);
        QCOMPARE(teks(ubah, "rab_nama"), QStringLiteral("Jalan Utama"));
        QCOMPARE(teks(ubah, "rab_cashflow"), QStringLiteral("0"));
        QCOMPARE(teks(ubah, "coa_kd"), QStringLiteral("5.1.3"));

        const struct {
            const char *path;
            QByteArray fields;
            const char *pesan;
        } tolakan[] = {
            {"Item_rab/create_item",
             itemData(R"([{"rab_id":"0","rab_kode":"z01","rab_nama":"Lain","rab_group1":"PRASARANA"}])"),
             "Kode item RAB sudah digunakan."},
            {"Item_rab/create_item",
             itemData(R"([{"rab_id":"9223372036854775807","rab_kode":"Z09","rab_nama":"Lain","rab_group1":"X"}])"),
             "Data item RAB tidak ditemukan"},
            {"Item_rab/create_item", "item_data=%7B%7D", "Data item RAB tidak valid."},
            {"Item_rab/update_rab_proyek", "rab_id=" + id.toUtf8() + "&prj_id=98&rab_value=1",
             "Proyek tidak ditemukan"},
            {"Item_rab/update_rab_proyek", "rab_id=777&prj_id=11&rab_value=1", "Data item RAB tidak ditemukan"},
            {"Item_rab/delete_item", "rab_id=777", "Data item RAB tidak ditemukan"},
        };
        for (const auto &t : tolakan) {
            j = kirim(QString::fromLatin1(t.path), t.fields);
            QVERIFY2(!ok(j), t.pesan);
            QCOMPARE(teks(j, "message"), QString::fromUtf8(t.pesan));
        }
        QCOMPARE(daftar(QStringLiteral("Item_rab/get_all_item_akun")).size(), std::size_t(10));

        QVERIFY(ok(pakaiDi(u"7"_qs, u"99"_qs, u"0"_qs)));
        QCOMPARE(pakaiItem(u"7"_qs), (QStringList{"11=0", "14=0", "17=0", "20=0", "23=0", "99?=0"}));
        QVERIFY(ok(pakaiDi(id, u"14"_qs, u"1"_qs)));
        QVERIFY(ok(pakaiDi(u"4"_qs, u"11"_qs, u"0"_qs)));
        QCOMPARE(pakaiItem(id), (QStringList{"11=0", "14=1", "17=0", "20=0", "23=0"}));
        QCOMPARE(pakaiItem(u"4"_qs), (QStringList{"11=0", "14=1", "17=1", "20=0", "23=0"}));

        QVERIFY(ok(kirim(QStringLiteral("Item_rab/delete_item"), "rab_id=" + id.toUtf8())));
        QVERIFY(!cari(daftar(QStringLiteral("Item_rab/get_all_item_akun")), "rab_id", id));
        QCOMPARE(pakaiItem(id), QStringList{QStringLiteral("<tidak ada>")});
    }

    // The hook refuses the second use per project from now on, with its message: the first is
    // stored, the refused one is not, the third goes through.
    void tolakKedua()
    {
        QVERIFY(sandbox.tolakJalur(QStringLiteral("Item_rab/update_rab_proyek"), 2, QStringLiteral("Proyek ditutup.")));
        QVERIFY(ok(pakaiDi(u"5"_qs, u"11"_qs, u"1"_qs)));
        const bj::object j = pakaiDi(u"5"_qs, u"17"_qs, u"1"_qs);
        QVERIFY(!ok(j));
        QCOMPARE(teks(j, "message"), QStringLiteral("Proyek ditutup."));
        QVERIFY(ok(pakaiDi(u"5"_qs, u"20"_qs, u"1"_qs)));
        QCOMPARE(pakaiItem(u"5"_qs), (QStringList{"11=1", "14=1", "17=0", "20=1", "23=0"}));

        // Every request is noted as sent, the refused one too, with its fields in order.
        const QList<QList<QPair<QString, QString>>> k = sandbox.kiriman(QStringLiteral("Item_rab/update_rab_proyek"));
        QVERIFY(k.size() >= 3);
        const QList<QPair<QString, QString>> kedua = k.at(k.size() - 2);
        QCOMPARE(kedua, (QList<QPair<QString, QString>>{
                            {"company", "KRS"}, {"rab_id", "5"}, {"prj_id", "17"}, {"rab_value", "1"}}));
    }
};

QTEST_MAIN(MasterRabSandboxTest)
#include "master_rab_test.moc"
