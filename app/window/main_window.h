#pragma once
// The form 晨溪优选盘点软件: the store choice, the status line and the seven step buttons. Its
// controls carry their names as members and as Qt object names. No Q_OBJECT: signals go to
// lambdas, so moc never reads the Chinese names.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "app/stocktake.h"
#include "app/store_form.h"
#include "qt_operator.h"
#include "twips.h"

namespace window {

class MainWindow : public QWidget, public app::StoreForm {
public:
    MainWindow(const files::FileSystem& files, steps::Printer& printer, files::Shell& shell, steps::Clock clock,
               steps::Desktop desktop = {}, double dpi = 0);  // dpi 0: the screen's

    void load();  // the load sequence; call once before showing the window
    const app::Stocktake& stocktake() const { return stocktake_; }
    QPushButton* step_button(int button) const { return buttons_.at(button - 1); }
    QtOperator& dialogs() { return operator_; }

    // app::StoreForm
    void set_store_list(const std::vector<std::string>& entries) override;
    void select_store(int index) override;
    std::string store_text() const override;
    std::string custom_text() const override;
    void set_custom_text(const std::string& text) override;
    void set_custom_box(bool enabled, bool visible, app::BoxBackground background) override;
    bool custom_box_visible() const override;
    void focus_custom_box() override;
    void set_caption(int button, const std::string& caption) override;
    void set_title(const std::string& title) override;

    QLabel* StatusLabel;
    QLabel* 请选择门店;
    QComboBox* 门店选择;
    QLineEdit* 自定义门店输入;
    QGroupBox* Frame1;
    QLabel* Label1;
    QPushButton* 生成盘点文件夹;
    QPushButton* 预盘单合并处理;
    QPushButton* 生成电子货架表;
    QGroupBox* Frame2;
    QPushButton* 盘点报表盘点差异处理;
    QPushButton* 复盘差异处理;
    QPushButton* 盘点结束店铺自查处理;
    QGroupBox* 数据打包提示;
    QPushButton* 打包盘点文件;

private:
    void build_controls();
    Twips twips_;
    std::array<QPushButton*, 7> buttons_{};
    QtOperator operator_;
    app::Stocktake stocktake_;
};

}  // namespace window
