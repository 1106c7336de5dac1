// The host API's core document access: the option marks of the current model, the measure
// line, the current model and its patterns, and the closed-loop correction.

#include "app/host_api/host_call.h"

#include "mware/loop_correction_driver.h"

void core_clear_cam_objects() {
    host::Run([](TForm1& form) { form.CadBasis.ResetOptionMarks(); });
}

void core_SetPointsLine(double& x1, double& y1, double& x2, double& y2) {
    host::Run([&](TForm1& form) {
        form.CadBasis.SetPointLine(cutils::TutilsLine(x1, y1, x2, y2));
    });
}

void core_UnSetPointsLine() {
    host::Run([](TForm1& form) { form.CadBasis.HidePointLine(); });
}

mware::db_cad2* core_GetDBCore() {
    return host::Call<mware::db_cad2*>(nullptr,
                                       [](TForm1& form) { return &form.CadBasis.CurrentModel(); });
}

int core_GetPatternsSize(int& board, int& layer) {
    return host::Call(0, [&](TForm1& form) {
        return form.CadBasis.CurrentLayerPatternCount(board, layer);
    });
}

bool core_GetPatterns(int& board, int& layer, mware::patterns_type& patterns) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.SwapInCurrentLayerPatterns(board, layer, patterns);
    });
}

int core_get_correct_dxf_errors(bool s1, bool s2, bool s3, bool s4, bool s5, bool s6, bool s7,
                                bool s8, bool s9, bool s10, double d1, double d2,
                                const mware::TProp_Cad&) {
    host::Run([&](TForm1& form) {
        mware::correction_switches switches;
        switches.breakings = s1;
        switches.overlyings = s2;
        switches.collisions = s3;
        switches.collisions2 = s4;
        switches.floatings = s5;
        switches.autofix = s6;
        switches.fillloops = s7;
        switches.arc_poly = s8;
        switches.showend = s9;
        switches.reduce2 = s10;
        switches.threshold = d1;
        switches.arcdelta = d2;
        mware::core_get_correct_dxf_errors(form.CadBasis, switches, form.PropCad);
        form.CadBasis.registered_geoms.clear();
    });
    return 0;
}
