#pragma once

// The question asked before new sales are entered: how many sales to enter in one go (1 to
// 50), or, when the user has unsent drafts, whether to continue them instead.

#include "services/auth_service.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace lotwise {

class KontrolKlik;
class TeksTema;

namespace penjualan {

// The count the field's text reads as: a whole number of digits, 0 when it is not one.
int bacaJumlah(const QString &teks);
// The error of a count text, none when it may be used.
std::optional<QString> galatJumlah(const QString &teks);

// Shows the prompt; gives 1..50 for new sales, 0 to continue the drafts, nothing when the
// user cancels or closes it.
QCoro::Task<std::optional<int>> tanyaPenjualanHariIni(QWidget *konteks, const UserSession &session);

} // namespace penjualan

// The prompt's content; `selesai` is called once with the answer.
class PenjualanPrompt : public QWidget {
    Q_OBJECT

public:
    PenjualanPrompt(const UserSession &session, std::function<void(std::optional<int>)> selesai,
                    QWidget *parent = nullptr);

    QLineEdit *field() const { return _field; }
    QWidget *tombolKurang() const;
    QWidget *tombolTambah() const;
    // The error under the count, "" when none.
    QString galat() const;
    // The number of stored drafts shown, 0 when the line is hidden.
    int jumlahDraf() const { return _draf; }
    void lanjut();
    void batal();
    void lanjutkanDraf();

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;

private:
    void _set(int n);
    void _gayaField();
    void _segarkan();
    void _setGalat(std::optional<QString> g);

    std::function<void(std::optional<int>)> _selesai;
    QLineEdit *_field = nullptr;
    KontrolKlik *_kurang = nullptr;
    KontrolKlik *_tambah = nullptr;
    TeksTema *_teksGalat = nullptr;
    QWidget *_barisDraf = nullptr;
    int _draf = 0;
    bool _selesaiDipanggil = false;
};

} // namespace lotwise
