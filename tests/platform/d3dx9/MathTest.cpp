#include <d3dx9math.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kHalfPi = 1.57079632679f;

using Matrix16 = std::array<float, 16>;

void ExpectMatrixNear(const D3DXMATRIX& actual, const Matrix16& expected, const std::string& what, float slack = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR((&actual._11)[i], expected[i], slack) << what << ", element _" << (i / 4 + 1) << (i % 4 + 1);
}

Matrix16 ValuesOf(const D3DXMATRIX& m)
{
    Matrix16 values;
    for (int i = 0; i < 16; ++i)
        values[i] = (&m._11)[i];
    return values;
}

struct BuilderCase
{
    const char* what;
    std::function<void(D3DXMATRIX*)> build;
    Matrix16 expected; // worked out by hand from the platform's documented formulas
};

TEST(MathTest, MatrixBuildersGiveThePlatformsRowVectorMatrices)
{
    const D3DXVECTOR3 eye(0, 0, -5), at(0, 0, 0), up(0, 1, 0), tallZ(0, 0, 2);
    const D3DXPLANE ground(0, 2, 0, 0);
    const BuilderCase cases[] = {
        // The translation sits in the fourth row.
        {"translation", [](D3DXMATRIX* m) { D3DXMatrixTranslation(m, 1, 2, 3); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"scaling", [](D3DXMATRIX* m) { D3DXMatrixScaling(m, 2, 3, 4); },
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        // Left-handed rotations: y goes to z about x, z to x about y, x to y about z.
        {"rotation x", [](D3DXMATRIX* m) { D3DXMatrixRotationX(m, kHalfPi); },
         {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        {"rotation y", [](D3DXMATRIX* m) { D3DXMatrixRotationY(m, kHalfPi); },
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"rotation z", [](D3DXMATRIX* m) { D3DXMatrixRotationZ(m, kHalfPi); },
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // The axis need not be of unit length.
        {"rotation about a long z axis", [&](D3DXMATRIX* m) { D3DXMatrixRotationAxis(m, &tallZ, kHalfPi); },
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // Yaw alone is a rotation about y.
        {"yaw", [](D3DXMATRIX* m) { D3DXMatrixRotationYawPitchRoll(m, kHalfPi, 0, 0); },
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        // Roll first, then pitch: x goes to y (roll), then y to z (pitch).
        {"roll then pitch", [](D3DXMATRIX* m) { D3DXMatrixRotationYawPitchRoll(m, 0, kHalfPi, kHalfPi); },
         {0, 0, 1, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        // fov 90 degrees, aspect 2, near 1, far 11: x 0.5, y 1, z 11/10 and -11/10.
        {"perspective fov lh", [](D3DXMATRIX* m) { D3DXMatrixPerspectiveFovLH(m, kHalfPi, 2, 1, 11); },
         {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0}},
        {"perspective fov rh", [](D3DXMATRIX* m) { D3DXMatrixPerspectiveFovRH(m, kHalfPi, 2, 1, 11); },
         {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.1f, -1, 0, 0, -1.1f, 0}},
        {"perspective lh", [](D3DXMATRIX* m) { D3DXMatrixPerspectiveLH(m, 4, 2, 1, 11); },
         {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1f, 1, 0, 0, -1.1f, 0}},
        {"ortho lh", [](D3DXMATRIX* m) { D3DXMatrixOrthoLH(m, 4, 2, 1, 5); },
         {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.25f, 0, 0, 0, -0.25f, 1}},
        {"ortho rh", [](D3DXMATRIX* m) { D3DXMatrixOrthoRH(m, 4, 2, 1, 5); },
         {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.25f, 0, 0, 0, -0.25f, 1}},
        // The box 0..4 x 0..2 maps to -1..1.
        {"ortho off-centre lh", [](D3DXMATRIX* m) { D3DXMatrixOrthoOffCenterLH(m, 0, 4, 0, 2, 0, 1); },
         {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1}},
        // Looking along +z from z = -5: only the view distance is left.
        {"look at lh", [&](D3DXMATRIX* m) { D3DXMatrixLookAtLH(m, &eye, &at, &up); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}},
        // Right-handed: the camera looks down its own -z, so x and z flip.
        {"look at rh", [&](D3DXMATRIX* m) { D3DXMatrixLookAtRH(m, &eye, &at, &up); },
         {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, -5, 1}},
        // The plane is normalised first.
        {"reflection in y = 0", [&](D3DXMATRIX* m) { D3DXMatrixReflect(m, &ground); },
         {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // M1 * M2 applies M1 first: the translation is scaled too.
        {"translation then scaling",
         [](D3DXMATRIX* m) {
             D3DXMATRIX t, s;
             D3DXMatrixTranslation(&t, 1, 2, 3);
             D3DXMatrixScaling(&s, 2, 2, 2);
             D3DXMatrixMultiply(m, &t, &s);
         },
         {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1}},
        // The output may be an input.
        {"multiply in place",
         [](D3DXMATRIX* m) {
             D3DXMATRIX s;
             D3DXMatrixTranslation(m, 1, 2, 3);
             D3DXMatrixScaling(&s, 2, 2, 2);
             D3DXMatrixMultiply(m, m, &s);
         },
         {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1}},
        {"transpose",
         [](D3DXMATRIX* m) {
             *m = D3DXMATRIX(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
             D3DXMatrixTranspose(m, m);
         },
         {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}},
    };
    for (const BuilderCase& c : cases) {
        D3DXMATRIX m;
        c.build(&m);
        ExpectMatrixNear(m, c.expected, c.what);
    }
}

TEST(MathTest, InverseUndoesTheMatrixAndRefusesSingularOnes)
{
    D3DXMATRIX rotation, translation, scaling;
    D3DXVECTOR3 axis(1, 2, 3);
    D3DXMatrixRotationAxis(&rotation, &axis, 0.7f);
    D3DXMatrixTranslation(&translation, -4, 5, 6);
    D3DXMatrixScaling(&scaling, 2, 3, 4);
    struct Case
    {
        const char* what;
        D3DXMATRIX m;
        float determinant; // by hand
    };
    const Case cases[] = {
        // A rigid motion keeps volume.
        {"rotation and translation", rotation * translation, 1.0f},
        {"scaling, rotation and translation", scaling * rotation * translation, 24.0f},
        // Rows and columns {1, 4} and {2, 3} form two 2x2 blocks of determinants 9 and 11.
        {"general", D3DXMATRIX(2, 0, 0, 1, 0, 3, 1, 0, 0, 1, 4, 0, 1, 0, 0, 5), 99.0f},
        {"projection",
         [] {
             D3DXMATRIX p;
             D3DXMatrixPerspectiveFovLH(&p, kHalfPi, 2, 1, 11);
             return p;
         }(),
         0.55f},
    };
    const Matrix16 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const Case& c : cases) {
        D3DXMATRIX inverse;
        FLOAT determinant = 0;
        ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &c.m), &inverse) << c.what;
        EXPECT_NEAR(determinant, c.determinant, 1e-4f) << c.what;
        EXPECT_NEAR(D3DXMatrixDeterminant(&c.m), c.determinant, 1e-4f) << c.what;
        ExpectMatrixNear(c.m * inverse, identity, std::string(c.what) + ": M * inverse", 1e-4f);
        ExpectMatrixNear(inverse * c.m, identity, std::string(c.what) + ": inverse * M", 1e-4f);
    }

    // Two equal rows: no inverse, the output is left alone, the determinant still told.
    D3DXMATRIX singular(1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 1, 1);
    D3DXMATRIX untouched(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    D3DXMATRIX out = untouched;
    FLOAT determinant = 5;
    EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &singular), nullptr);
    EXPECT_EQ(determinant, 0.0f);
    EXPECT_EQ(out, untouched);
}

TEST(MathTest, VectorsTransformAsRows)
{
    D3DXMATRIX translation, rotationZ, halving;
    D3DXMatrixTranslation(&translation, 10, 20, 30);
    D3DXMatrixRotationZ(&rotationZ, kHalfPi);
    D3DXMatrixScaling(&halving, 1, 1, 1);
    halving._44 = 2; // w doubles: coordinates halve after the divide
    struct Case
    {
        const char* what;
        std::function<D3DXVECTOR4()> run;
        D3DXVECTOR4 expected;
    };
    const Case cases[] = {
        // A point picks up the fourth row.
        {"vec4 point",
         [&] {
             D3DXVECTOR4 v(1, 2, 3, 1), out;
             return *D3DXVec4Transform(&out, &v, &translation);
         },
         D3DXVECTOR4(11, 22, 33, 1)},
        // A row vector times the z rotation: x turns to y (a column vector would turn to -y).
        {"vec4 direction",
         [&] {
             D3DXVECTOR4 v(1, 0, 0, 0), out;
             return *D3DXVec4Transform(&out, &v, &rotationZ);
         },
         D3DXVECTOR4(0, 1, 0, 0)},
        {"vec3 transform has w",
         [&] {
             D3DXVECTOR3 v(1, 2, 3);
             D3DXVECTOR4 out;
             return *D3DXVec3Transform(&out, &v, &halving);
         },
         D3DXVECTOR4(1, 2, 3, 2)},
        {"vec3 coordinate divides by w",
         [&] {
             D3DXVECTOR3 v(1, 2, 3), out;
             D3DXVec3TransformCoord(&out, &v, &halving);
             return D3DXVECTOR4(out, 0);
         },
         D3DXVECTOR4(0.5f, 1, 1.5f, 0)},
        {"vec3 normal ignores the translation",
         [&] {
             D3DXVECTOR3 v(1, 2, 3), out;
             D3DXVec3TransformNormal(&out, &v, &translation);
             return D3DXVECTOR4(out, 0);
         },
         D3DXVECTOR4(1, 2, 3, 0)},
        {"cross product is left to right",
         [] {
             D3DXVECTOR3 x(1, 0, 0), y(0, 1, 0), out;
             D3DXVec3Cross(&out, &x, &y);
             return D3DXVECTOR4(out, 0);
         },
         D3DXVECTOR4(0, 0, 1, 0)},
        {"normalise",
         [] {
             D3DXVECTOR3 v(3, 0, 4), out;
             D3DXVec3Normalize(&out, &v);
             return D3DXVECTOR4(out, D3DXVec3Length(&v));
         },
         D3DXVECTOR4(0.6f, 0, 0.8f, 5)},
        // A zero vector has no direction and stays zero.
        {"normalise zero",
         [] {
             D3DXVECTOR3 v(0, 0, 0), out(1, 1, 1);
             D3DXVec3Normalize(&out, &v);
             return D3DXVECTOR4(out, 0);
         },
         D3DXVECTOR4(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        D3DXVECTOR4 actual = c.run();
        EXPECT_NEAR(actual.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(actual.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(actual.z, c.expected.z, 1e-5f) << c.what;
        EXPECT_NEAR(actual.w, c.expected.w, 1e-5f) << c.what;
    }
}

TEST(MathTest, QuaternionsAgreeWithTheMatrixRotations)
{
    struct Case
    {
        const char* what;
        D3DXVECTOR3 axis;
        float angle;
    };
    const Case cases[] = {
        {"about z", D3DXVECTOR3(0, 0, 1), kHalfPi},
        {"about an oblique, unnormalised axis", D3DXVECTOR3(1, -2, 0.5f), 2.3f},
        // Beyond half a turn the matrix-to-quaternion path leaves the positive-trace branch.
        {"nearly a full turn", D3DXVECTOR3(0.2f, 1, 0.3f), 3.0f},
    };
    for (const Case& c : cases) {
        D3DXQUATERNION q;
        D3DXMATRIX fromQuaternion, fromAxis;
        D3DXQuaternionRotationAxis(&q, &c.axis, c.angle);
        D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
        D3DXMatrixRotationAxis(&fromAxis, &c.axis, c.angle);
        ExpectMatrixNear(fromQuaternion, ValuesOf(fromAxis), c.what);

        // Back from the matrix: the same rotation (q or -q).
        D3DXQUATERNION back;
        D3DXQuaternionRotationMatrix(&back, &fromAxis);
        float sign = D3DXQuaternionDot(&back, &q) < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.x * sign, q.x, 1e-4f) << c.what;
        EXPECT_NEAR(back.y * sign, q.y, 1e-4f) << c.what;
        EXPECT_NEAR(back.z * sign, q.z, 1e-4f) << c.what;
        EXPECT_NEAR(back.w * sign, q.w, 1e-4f) << c.what;
    }

    // Multiply(q1, q2) is q1's rotation followed by q2's, as M1 * M2 is.
    D3DXVECTOR3 a(1, 0, 0), b(0, 1, 1);
    D3DXQUATERNION q1, q2, product;
    D3DXQuaternionRotationAxis(&q1, &a, 0.9f);
    D3DXQuaternionRotationAxis(&q2, &b, -1.4f);
    D3DXQuaternionMultiply(&product, &q1, &q2);
    D3DXMATRIX m1, m2, fromProduct;
    D3DXMatrixRotationQuaternion(&m1, &q1);
    D3DXMatrixRotationQuaternion(&m2, &q2);
    D3DXMatrixRotationQuaternion(&fromProduct, &product);
    ExpectMatrixNear(fromProduct, ValuesOf(m1 * m2), "quaternion product");

    // Yaw, pitch and roll in the same order as the matrix builder.
    D3DXQUATERNION ypr;
    D3DXMATRIX fromYpr, matrixYpr;
    D3DXQuaternionRotationYawPitchRoll(&ypr, 0.3f, -1.1f, 2.0f);
    D3DXMatrixRotationQuaternion(&fromYpr, &ypr);
    D3DXMatrixRotationYawPitchRoll(&matrixYpr, 0.3f, -1.1f, 2.0f);
    ExpectMatrixNear(fromYpr, ValuesOf(matrixYpr), "yaw pitch roll");

    // Half way between no turn and a quarter turn about z is an eighth of a turn; the shorter arc
    // is taken when the second quaternion is given negated.
    D3DXVECTOR3 z(0, 0, 1);
    D3DXQUATERNION none, quarter, negatedQuarter, half, eighth;
    D3DXQuaternionIdentity(&none);
    D3DXQuaternionRotationAxis(&quarter, &z, kHalfPi);
    D3DXQuaternionRotationAxis(&eighth, &z, kHalfPi / 2);
    negatedQuarter = -quarter;
    for (const D3DXQUATERNION* to : {&quarter, &negatedQuarter}) {
        D3DXQuaternionSlerp(&half, &none, to, 0.5f);
        EXPECT_NEAR(half.z, eighth.z, 1e-5f);
        EXPECT_NEAR(half.w, eighth.w, 1e-5f);
    }
}

TEST(MathTest, PlanesMeasureAndCut)
{
    // The plane through three points of z = 2, normal towards +z by the winding.
    D3DXVECTOR3 p1(0, 0, 2), p2(1, 0, 2), p3(0, 1, 2);
    D3DXPLANE plane;
    D3DXPlaneFromPoints(&plane, &p1, &p2, &p3);
    EXPECT_NEAR(plane.a, 0, 1e-6f);
    EXPECT_NEAR(plane.b, 0, 1e-6f);
    EXPECT_NEAR(plane.c, 1, 1e-6f);
    EXPECT_NEAR(plane.d, -2, 1e-6f);

    struct Case
    {
        const char* what;
        D3DXVECTOR3 from, to;
        bool meets;
        D3DXVECTOR3 point;
    };
    const Case cases[] = {
        {"segment across", D3DXVECTOR3(1, 1, 0), D3DXVECTOR3(1, 1, 4), true, D3DXVECTOR3(1, 1, 2)},
        // The whole line counts, not only the segment.
        {"line beyond the segment", D3DXVECTOR3(0, 0, 4), D3DXVECTOR3(0, 2, 6), true, D3DXVECTOR3(0, -2, 2)},
        {"parallel", D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(5, 5, 0), false, D3DXVECTOR3()},
    };
    for (const Case& c : cases) {
        D3DXVECTOR3 hit(0, 0, 0);
        D3DXVECTOR3* result = D3DXPlaneIntersectLine(&hit, &plane, &c.from, &c.to);
        ASSERT_EQ(result != nullptr, c.meets) << c.what;
        if (c.meets) {
            EXPECT_NEAR(hit.x, c.point.x, 1e-5f) << c.what;
            EXPECT_NEAR(hit.y, c.point.y, 1e-5f) << c.what;
            EXPECT_NEAR(hit.z, c.point.z, 1e-5f) << c.what;
        }
    }
    D3DXVECTOR3 above(7, -3, 5);
    EXPECT_NEAR(D3DXPlaneDotCoord(&plane, &above), 3, 1e-6f);
    D3DXPLANE scaled(0, 0, 4, -8), normalised;
    D3DXPlaneNormalize(&normalised, &scaled);
    EXPECT_EQ(normalised, plane);
}

TEST(MathTest, ColoursConvertToAndFromPackedValues)
{
    struct Case
    {
        const char* what;
        D3DXCOLOR colour;
        DWORD packed;
    };
    const Case cases[] = {
        {"opaque red", D3DXCOLOR(1, 0, 0, 1), 0xFFFF0000u},
        // Channels round to the nearest byte.
        {"half grey", D3DXCOLOR(0.5f, 0.5f, 0.5f, 0.5f), 0x80808080u},
        // Out-of-range channels are clamped.
        {"clamped", D3DXCOLOR(2, -1, 0.25f, 1), 0xFFFF0040u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<DWORD>(c.colour), c.packed) << c.what;
    D3DXCOLOR unpacked(0x40FF8000u);
    EXPECT_FLOAT_EQ(unpacked.a, 64 / 255.0f);
    EXPECT_FLOAT_EQ(unpacked.r, 1.0f);
    EXPECT_FLOAT_EQ(unpacked.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(unpacked.b, 0.0f);
}

TEST(MathTest, ProjectionToTheViewportAndBack)
{
    D3DVIEWPORT9 viewport{10, 20, 640, 480, 0, 1};
    D3DXMATRIX projection, view, world;
    D3DXVECTOR3 eye(0, 0, -5), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixPerspectiveFovLH(&projection, kHalfPi, 640.0f / 480.0f, 1, 100);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixIdentity(&world);
    // The look-at point lands in the middle of the viewport.
    D3DXVECTOR3 centre;
    D3DXVec3Project(&centre, &at, &viewport, &projection, &view, &world);
    EXPECT_NEAR(centre.x, 10 + 320, 1e-3f);
    EXPECT_NEAR(centre.y, 20 + 240, 1e-3f);
    D3DXVECTOR3 point(1.5f, -2, 3), screen, back;
    D3DXVec3Project(&screen, &point, &viewport, &projection, &view, &world);
    ASSERT_NE(D3DXVec3Unproject(&back, &screen, &viewport, &projection, &view, &world), nullptr);
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.y, point.y, 1e-3f);
    EXPECT_NEAR(back.z, point.z, 1e-3f);
}

} // namespace
