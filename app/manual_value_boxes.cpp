#include "app/manual_value_boxes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

const std::vector<TValueBox>& ManualValueBoxes() {
    static const std::vector<TValueBox> boxes = {
        {"IDC_EDIT1", "Label1", "単位移動距離(mm)"},
        {"IDC_EDIT2", "Label2", "空送速度（mm/sec）"},
        {"IDC_EDIT3", "Label8", "加工速度（mm/sec）"},
        {"IDC_EDIT4", "Label6", "ﾄﾞﾘﾙｳｪｲﾄ（ms）"},
        {"IDC_EDIT11", "Label10", "ｽﾋﾟﾝﾄﾞﾙ回転数(×1000rpm)"},
        {"IDC_EDIT6", "Label3", "基板厚さ(mm)"},
        {"IDC_EDIT12", "Label9", "下敷き厚さ(mm)"},
        {"IDC_EDIT7", "Label4", "加工深さ(mm)"},
        {"IDC_EDIT8", "Label5", "下降速度１（mm/sec）"},
        {"IDC_EDIT9", "Label11", "下降速度２（mm/sec）"},
        {"IDC_EDIT10", "IDC_STATIC_ATCNO", "ATC番号"}};
    return boxes;
}

const std::vector<TValueBox>& PositionBoxes() {
    static const std::vector<TValueBox> boxes = {{"IDC_ED_X", "LabelX", "X座標"},
                                                 {"IDC_ED_Y", "LabelY", "Y座標"}};
    return boxes;
}

std::vector<QLineEdit*> AddValueBoxes(QWidget& owner, QFormLayout& rows,
                                      const std::vector<TValueBox>& boxes) {
    std::vector<QLineEdit*> made;
    for (const TValueBox& b : boxes) {
        auto* box = new QLineEdit(&owner);
        box->setObjectName(b.name);
        auto* label = new QLabel(QString::fromUtf8(b.label), &owner);
        label->setObjectName(b.label_name);
        rows.addRow(label, box);
        made.push_back(box);
    }
    return made;
}
