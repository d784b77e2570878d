// The fifteen pages of the help ring as the user pages through them, row by
// row, and the few cells that are not yellow.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/screen_rows.h"

namespace {

using testing_dialogue::Harness;

// Foreground numbers from the sixteen-colour text palette, where 14 is yellow and 15 bright white.
// They are compared directly with the foreground of a screen cell.
constexpr int kYellow = 14, kBright = 15;

// What the screen must hold while one help page waits at its prompt: the text of the whole screen
// and the place of the cursor. The colours are not stored here; the last test works them out from
// the text and a short table of row ranges.
struct PageCase {
  // One-based place in the ring. The entries of kRing stand in this order without gaps, so the
  // entry for an order is kRing[order - 1]; the subject test depends on that, and the colour test
  // matches its row ranges to pages by this number. A page put into the middle of the ring means
  // renumbering the ones after it, here and in both tables of the tests below.
  int order;
  // Both are one-based, and the column counts glyphs, not bytes. The prompt of order 1 has 74
  // characters, so the cursor waits in column 75. The prompt of order 4 has 79, one of them a
  // box-drawing bar that takes three bytes in UTF-8, and the cursor waits in column 80. Rewording
  // a prompt therefore means changing the column as well.
  int prompt_row, cursor_column;  // where the cursor waits after the prompt
  // UTF-8 text in a raw string, one framed line for each screen row. The frame is the first and
  // the last bar of a line: order 5 has bars inside its own text, and these belong to the page.
  // Empty rows are written out too, because a row's position in the list is its row on the screen.
  const char* rows;               // rows 1 to 25
};

// clang-format off
const PageCase kRing[] = {
    {1, 24, 75, R"(
    |DESCRIPTION OF PROGRAM, Page 1 of 1:-                          (Subject 1 of 5) |
    | This program converts numbers between systems of units, as English ◄═► Metric, |
    | or one temperature in °Centigrade, °Fahrenheit, Kelvin or Rankine to the other |
    | three. It also shows the DIMENSIONALITY of a unit or of unit combinations, as: |
    | Distance  ║  Mass  ║  Time  ║  Angle  ║  SolidAngle  ║  Quantity  ║  Currency. |
    | It converts WELL OVER 300 UNITS with or without metric prefixes; the units are |
    | all listed, SPELLCODED, on the three screens of the `?' HELP 2 catalog.  Every |
    | input is CASE INSENSITIVE, while outputs are displayed as listed in HELP 2 and |
    | HELP 3; the metric prefixes are all listed within HELP 3. The fourth screen of |
    | help holds illustrative examples, the fifth the definitions of the base units, |
    | the supplementary units and derived units with special names of the SI, whilst |
    | the last one shows the disclaimer, a request for contributions and the maker's |
    | name, address, telephone number, online contact... BRELLIN, by post or e-mail. |
    | An input of `? <UNITs>' gives the dimensionality of <UNITs>, while an input of |
    | `<number> SPACE <UNITs>' is followed by the question CONVERT TO?;  when target |
    | units are entered, the result of the conversion is shown. A conversion of US_$ |
    | to Can_$, or the reverse, can be a part of the computations. The <UNITs> input |
    | is an optional sequence of unit specifiers, one optional `per', and still more |
    | optional unit specifiers; spaces must separate unit specifications but may not |
    | appear inside them, and underlines _ are allowed within them, as a visual aid. |
    | Each unit specification, or unit specifier, is composed of an optional stacked |
    | set of metric prefixes, a unit and an optional power term i.e., kilo_metres^2. |
    | Type `?? WORD' for every unit whose name, spellings or definition hold WORD.   |
    |PRESS ENTER FOR `VALID UNITS (A - G)', or ANY OTHER KEY TO RESUME PROGRAM.      |
    |                                                                                |
    )"},
    {2, 20, 73, R"(
    |Page 1 of 3.  VALID UNITS (A - G) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5) |
    |                                                                                |
    | Acre AcreFoot Ampere AmpereHour AmpereTurn Angstrom APdrachm APscruple         |
    | ArcMinute ArcSecond Are AstronomicalUnit Atmosphere Bar Barn Becquerel         |
    | BoardFoot BritishThermalUnit CanBushel Cable CalendarYear Caliber Calorie      |
    | CanBarrel CanCent CanCupⁿ Candela CanDollar CanFluidOunce CanGallon            |
    | CanHospitalTablespoon CanHospitalTeaspoon CanPint CanQuart CanTablespoon       |
    | CanTeaspoon Carbon12Faraday Cent Cental Century ChemicalFaraday CircularMil    |
    | CoalTub Cord Coulomb CubicFoot CubicInch CubicCentiMetre CubicMetre CubicYard  |
    | CUnit Curie Day Decade Degree Demiard Dram Drop Dyne ElectronVolt Ell EmuCap   |
    | EmuCur EmuInd EmuPot EmuRst EsuCap EsuCur EsuInd EsuPot EsuRst Eon Erg Farad   |
    | Fathom Foot Fermi FluidDram FootCandle FootLambert FootPoundal FootPoundForce  |
    | Fortnight FrenchFoot FrenchArpent FrenchLinearPerch Furlong Galileo Gallon     |
    | GammaMass GammaMagnetic Gauss Gilbert Grad Grain Gram GramMetre Gray           |
    | GregorianMonth GregorianYear Gunter'sChain ...                                 |
    |                                                                                |
    |ⁿ The CanCup has been coded to precise metric `ml(s)' not household `ounces'.   |
    |                                                                                |
    |                                                                                |
    |PRESS ENTER FOR `VALID UNITS (H - S)', or ANY OTHER KEY TO LEAVE `HELP'.        |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
    {3, 20, 77, R"(
    |Page 2 of 3.  VALID UNITS (H - S) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5) |
    |                                                                                |
    | Hand Hectare Henry Hertz HorsePower HorsePowerHour Hour HourSidereal           |
    | Hundredweight ImperialBarrel ImperialGallon ImperialPint ImperialQuart Inch    |
    | IntLeague IntNauticalMile Joule KilogramForce Kilohm Kilopond KilowattHour Kip |
    | Knot Lambda LandMile League LeapYear LegalSubdivision LightYear LinearArpent   |
    | LinearPerch Link Litre LongTon Lumen Lux MagneticGamma MassGamma Maxwell       |
    | MeanCalendarMonth MeanSolarDay MeanSolarHour MeanSolarMinute MeanSolarSecond   |
    | Megohm Metre MetricCarat MetricTon MicroInch Micron Mil Mile Millennium Minute |
    | MinuteSidereal Mole Month NauticalMile Newton Oersted Ohm OtherCurrency Ounce  |
    | OunceForce ParisFoot Parsec Pascal PascalSecond Peck Pennyweight Petrograd     |
    | Phot PhysicalFaraday Pica Pint Point Poise Pole Pound Poundal PoundForce PSI   |
    | Quarter Quart Radian Ramden'sChain RefrigerationTon Roentgen Rod Rood Scruple  |
    | Second Section ShortTon SiderealDay SiderealHour SiderealMinute SiderealSecond |
    | SiderealYear Siemens Slug Sphere SquareArpent SquareFoot SquareFrenchArpent    |
    | SquareFrenchFoot SquareFrenchPerch SquareInch SquareMetre SquareMile           |
    | SquarePerch SquareYard StatAmpere StatCoulomb StatFarad StatHenry Statmho      |
    | StatOhm StatuteMile StatVolt Steradian Stere Stilb Stokes Stone ...            |
    |                                                                                |
    |PRESS ENTER FOR THE `VALID UNITS (T - Z)', or ANY OTHER KEY TO LEAVE `HELP'.    |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
    {4, 20, 80, R"(
    |Page 3 of 3.  VALID UNITS (T - Z) WITH SPELL CODING AS SHOWN!  (Subject 2 of 5) |
    |                                                                                |
    | Tablespoon Tesla Tex Therm Ton Tonne TonRegister Torr Township TropicalYear    |
    | TroyCarat TroyGrain TroyOunce TroyPennyweight TroyPound UkApFluidOunce         |
    | UkBarrel UkBushel UkCupⁿ UkDryBushel UkFluidDrachm UkFluidOunce UkGallon       |
    | UkGill UKKnot UkHundredweight UkLeague UkMinim UkNauticalMile UkPeck UkPint    |
    | UkQuart UkQuarter UkStone UkTablespoon UkTeaspoon UnifiedAtomicMass Unit       |
    | UnitPole UsFluidDram UsOilBarrel UsBushel UsCent UsCupⁿ UsDollar UsDryBarrel   |
    | UsDryBerriesBarrel UsDryBushel UsDryPeck UsDryPint UsDryQuart UsFluidOunce     |
    | UsGallon UsGill UsHogshead UsLeague UsMinim UsNauticalMile UsDryPeck UsPint    |
    | UsQuart UsSurveyAcre UsSurveyAcreFoot UsSurveyFoot UsSurveyMile UsTablespoon   |
    | UsTeaspoon Volt Watt WattHour WattSecond Weber Week Xunit Yard ■               |
    |                                                                                |
    |ⁿ The UkCup▌UsCup are coded to precise metric `ml(s)' not household `ounces'.   |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |PRESS ENTER FOR Abbreviated│Pseudo Units (page 1/3), or ANY OTHER KEY TO LEAVE. |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
    {5, 20, 80, R"(
    |                                                                                |
    |CAN|          CAN|s         Cent          CentCAN       Cents                   |
    |CentsCAN      CentsUS       CentUS        US|           US|s                    |
    ||CANs         |s            |sCAN         |sUS          |USs                    |
    |$             $CAN          $s            $sCAN         $sUS                    |
    |$US           CAN$          CAN$s         DollarUS      DollarsUS               |
    |DollarCAN     DollarsCAN    US$           US$s          -----                   |
    |12Faraday     12cFaraday    12CarbonFaraday             AcreFootUSsurvey        |
    |AcreUSsurvey  Amp           Ap (Apothecary)             APgr                    |
    |ATM (atmosphere)            AU (astronomical units)     AUs                     |
    |ArcMin        ArcSec        AvCalMo       AverageCalMo  AverageCalendarMo       |
    |AverageCalendarMonth        BTU           BTUs          BU (bushel)             |
    |BUs           BdFeet        BdFoot        BdFt          Bq (becqerel)           |
    |BrdFeet       BrdFoot       BrdFt         Cal           Calories                |
    |CanFLoz       CanGal        CanPt         CanQt         Cd (candela)            |
    |Chain         ChainGunter   ChainRamden   Chopine (CanPint)                     |
    |CoolTon       Co (Coulomb)  Cou           Coul          Cu (Cubic)              |
    |CubicCentiM   CubicFt       CubicIn       CubicM        CubicYd                 |
    |                                                                                |
    |PRESS ENTER FOR Abbreviated│Pseudo Units (page 2/3), or ANY OTHER KEY TO LEAVE. |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
    {6, 20, 80, R"(
    |                                                                                |
    |CubicYd       Cup           Dy (day)      DaySidereal   DySid                   |
    |Drachm (Apothecary Drachm)  Engineer'sChain             EngineerChain           |
    |EngineeringChain            Faraday       Faraday12     Faraday12C              |
    |Faraday12Carbon             FaradayChem   FaradayChemical                       |
    |FaradayPhy    FaradayPhysical             Feet          FeetUS                  |
    |FeetUSsurvey  FLoz          Foot          FootUS        FootUSsurvey            |
    |FrFt          FrPerch       FrSqArpent    FrSqFt        FrSqPerch               |
    |FtUS          FtUSsurvey    G (gram)      GAUSS         Gal                     |
    |GalUS         GallonUS      Gamma         GammaMagnetic GammaMass               |
    |GregMo        GregYr        Gy (gray)     H (henry)     HourSidereal            |
    |Hr (hour)     HrSid         Hz (hertz)    Imperial (Uk) ImpGal                  |
    |ImpPt         ImpQt         Inch          KG (kilogram) KGF                     |
    |L (litre)     LYr (LightYear)             Lb (pound)    LbF (pound force)       |
    |Liter (litre) Lm            Lt            LtYr          Lx (lux)                |
    |M (metre)     MeanCalMo     Meter         Mi (mile)     Millennia               |
    |Min (minute)  MinuteSidereal              MinSid        ML (Milli_Litre)        |
    |Mo (month)    MoGreg        MonthGreg     Mol           Ne (Newton)             |
    |                                                                                |
    |PRESS ENTER FOR Abbreviated│Pseudo Units (page 3/3), or ANY OTHER KEY TO LEAVE. |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
    {7, 20, 75, R"(
    |                                                                                |
    |OC (OtherCurrency)          Oz (ounce)    OzFo (ounce-force)                    |
    |PSI (PoundsPerSquareInch)   Pa (pascal)   PaSec         Pint                    |
    |Pt            Qt            Quart         Rad           RefTon                  |
    |Sie (siemens) Sec (second)  SecSid        SecondSid     Sid (Sidereal)          |
    |SidHr         SidMin        SidSec        SidYr         Sq (Square)             |
    |SquareArp     SquareArpent  SquareFeet    SquareFoot    SquareFrFt              |
    |SquareInch    SquareM       SquareYd      Sr(steradian) StoneUk                 |
    |SurveyChain   SurveyingChain              SurveyorChain Surveyor'sChain         |
    |TonCool       TonRef        TropYr        TroyLb        UAM (UnifiedAtomicMass) |
    |US USA (Us)   Uk (United Kingdom)         UkBu          UkBus                   |
    |UkDryBu (UK Dry Bushel)     UkDryBus      UkFLoz        UkGal                   |
    |UkPt          UkQt          UsBu          UsBus         UsDryBu (US Dry Bushel) |
    |UsDryBus      UsDryPk       UsDryPt       UsDryQt       UsFLoz                  |
    |UsFt          UsGal         UsPt          UsQt          V (volt)                |
    |W (watt)      Wb (weber)    Wk (week)     Yd (yard)     Yr                      |
    |Year (CalendarYear)         YearGregorian YrGreg        YearSidereal            |
    |YrSid         YearTropical  YrTrop ■                                            |
    |                                                                                |
    |PRESS ENTER FOR `VALID METRIC PREFIXES', or ANY OTHER KEY TO LEAVE `HELP'.      |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
    {8, 24, 71, R"(
    |VALID METRIC PREFIXES, (Page 1 of 1)                        (Subject 3 of 5)    |
    |Exa, e, Peta, pe, Tera, t, Giga, gi, Mega, ma, Kilo, k, Hecto, h, Deca, da,     |
    |Deci, d, Centi, c, Milli, mi, Micro, u, Nano, n, Pico, p, Femto, f, Atto, a.    |
    | ══════════════════════════════════════════════════════════════════════════     |
    | VALID METRIC PREFIXES & VALUE COMPARISONS.  SI  AMERICAN SYS. BRITISH SYS.     |
    | ______________________________________________________________________         |
    | Exa  │e   1,000,000,000,000,000,000 = 10^18  E  Quintillion   Trillion         |
    | Peta │pe      1,000,000,000,000,000 = 10^15  P  Quadrilion     - - - -         |
    | Tera │t           1,000,000,000,000 = 10^12  T  Trillion      Billion          |
    | Giga │gi              1,000,000,000 = 10^9   G  Billion       Milliard         |
    | Mega │ma                  1,000,000 = 10^6   M  Million       Million          |
    | Kilo │k                       1,000 = 10^3   k  Thousand      Thousand         |
    | Hecto│h                         100 = 10^2   h  Hundred       Hundred          |
    | Deca │da                         10 = 10^1   da Ten           Ten              |
    | Deci │d                         0.1 = 10^-1  d     One tenth                   |
    | Centi│c                        0.01 = 10^-2  c     One hundreth                |
    | Milli│mi                      0.001 = 10^-3  m     One thousanth               |
    | Micro│u                   0.000 001 = 10^-6  µ     One millionth               |
    | Nano │n               0.000 000 001 = 10^-9  n  ╒════════════════════════╕     |
    | Pico │p           0.000 000 000 001 = 10^-12 p  │NOTE: The input of`VALID│     |
    | Femto│f       0.000 000 000 000 001 = 10^-15 f  │METRIC PREFIXES' are all│     |
    | Atto │a   0.000 000 000 000 000 001 = 10^-18 a  │case insensitive!       │     |
    | ═════╧══════════════════════════════════════════╧════════════════════════╛     |
    |PRESS ENTER FOR `ILLUSTRATIONS', or PRESS ANY OTHER KEY TO LEAVE HELP.          |
    |                                                                                |
    )"},
    {9, 23, 73, R"(
    |ILLUSTRATIONS, Page 1 of 1:-                                   (Subject 4 OF 5) |
    |                                                                                |
    | A typical unit specification is `CENTI_METRES^2'.                              |
    | Note that more than one metric prefixⁿ is permitted in a unit spec.            |
    | Typical <units> sequences: `62 MILES PER HOUR'; `3.8 KILO_GRAMS PER FOOT^2';   |
    | `98.5 US_| PER US_GAL'; `.306 CAN_$ PER LITRE'; `2162 POUNDFORCE PER FOOT^2';  |
    | `20 MILES PER US_GAL'; `85 KILO_METRES PER DECA_LITRE';`1 EON';`2*3.5 FEET^3'. |
    |ⁿ=                          ≡≡≡≡            ≡≡≡≡                                |
    |SAMPLES: To clarify user inputs hereunder, these are indicated in lowercase.    |
    |════════════════════════════════════════════════════════════════════════════════|
    |Minimum number of characters upheld = 1│?  <UNITS>│#, (for dimensionality│help.)|
    |Maximum digit count allowed in number is│◄─────16─────►│ excl. [±]│[.], if any! |
    | ┌CONVERT WHAT? ┬─►                   ║ ├CONVERT WHAT? ┼─►                      |
    | ? miles per day                      ║ ? watts                                 |
    |   DISTANCE PER TIME                  ║  DISTANCE^2 MASS PER TIME^3             |
    |────────────────────────────────────────────────────────────────────────────────|
    | ┌CONVERT WHAT? ┬─►                   ║ ┌CONVERT WHAT? ┬─►                      |
    | 8000 btu per hour                    ║ 10 atmospheres                          |
    |   CONVERT TO?                        ║   CONVERT TO?                           |
    | watts                                ║ poundforce per foot^2                   |
    |   RESULT x:  2,344.577 777 777 78 ...║   RESULT x:  21,162.166 236 739 4 ...   |
    |                                                                                |
    |PRESS ENTER FOR `DEFINITIONS', or PRESS ANY OTHER KEY TO RESUME PROGRAM.        |
    |                                                                                |
    |                                                                                |
    )"},
    {10, 24, 67, R"(
    |              DEFINITIONS OF THE BASE UNITS, SUPPLEMENTARY UNITS        P1/5    |
    |                AND DERIVED UNITS WITH SPECIAL NAMES OF THE SI                  |
    |              ══════════════════════════════════════════════════                |
    |BASE UNITS                                                                      |
    |══════════                                                                      |
    |metre│m                                                                         |
    |        The metre is the length equal to 1,650,763.73 wavelengths in vacuum of  |
    |        the radiation corresponding to the transition between the levels 2p10   |
    |        and 5d5 (orange-red) of the krypton-86 atom.                            |
    |kilogram│kg                                                                     |
    |        The kilogram is the unit of mass; it is equal to the mass of the        |
    |        international prototype of the kilogram.                                |
    |second│sec                                                                      |
    |        The second is the duration of 9,192,631,770 periods of the radiation    |
    |        corresponding to the transition between the two hyperfine levels of     |
    |        the ground state of the cesium-133 atom.                                |
    |ampere│amp                                                                      |
    |        The ampere is that constant current which, if maintained in two         |
    |        straight parallel conductors of infinite length and of negligible       |
    |        cross section, placed 1 metre apart in vacuum, would produce between    |
    |        these conductors a force equal to 2 x 10^-7 newton per metre of         |
    |        length.                                                                 |
    |                                                                                |
    |PRESS ENTER FOR PAGE `2 of 5', or ANY OTHER KEY TO RESUME PROGRAM.              |
    |                                                                                |
    )"},
    {11, 23, 67, R"(
    |kelvin│K                                                                P2/5    |
    |        The kelvin, unit of thermodynamic temperature, is the fraction          |
    |        1/273.16 of the thermodynamic temperature of the triple point of        |
    |        water.                                                                  |
    |mole│mol                                                                        |
    |        The mole is the amount of substance of a system which contains as       |
    |        many elementary entities as there are atoms in 0.012 kilogram of        |
    |        carbon 12. When the mole is used, the elementary entities must be       |
    |        specified; they may be atoms, molecules, ions, electrons, other         |
    |        particles, or specified groups of such particles.                       |
    |candela│cd                                                                      |
    |        The candela is the luminous intensity, in the perpendicular             |
    |        direction, of a surface of 1/600,000 square metre of a black body at    |
    |        the temperature of freezing platinum under a pressure of 101,325        |
    |        pascals.                                                                |
    |                                                                                |
    |SUPPLEMENTARY UNITS                                                             |
    |═══════════════════                                                             |
    |radian│rad                                                                      |
    |        The radian is the plane angle between two radii of a circle which cut   |
    |        off on the circumference an arc equal in length to the radius.          |
    |                                                                                |
    |PRESS ENTER FOR PAGE `3 of 5', or ANY OTHER KEY TO RESUME PROGRAM.              |
    |                                                                                |
    |                                                                                |
    )"},
    {12, 23, 67, R"(
    |steradian│sr                                                            P3/5    |
    |        The steradian is the solid angle which, having its vertex in the        |
    |        centre of a sphere, cuts off an area of the surface of the sphere       |
    |        equal to that of a square with sides of length equal to the radius      |
    |        of the sphere.                                                          |
    |DERIVED UNITS                                                                   |
    |═════════════                                                                   |
    |newton│n                                                                        |
    |        The newton is that force which, when applied to a mass of one           |
    |        kilogram, gives it an acceleration of one metre per second              |
    |        square.                                                                 |
    |pascal│pa                                                                       |
    |        The pascal is the pressure or stress produced by a force of one         |
    |        newton acting on an area of one square metre.                           |
    |joule│j                                                                         |
    |        The joule is the work done when the point of application of a force     |
    |        of one newton is displaced a distance of one metre in the direction     |
    |        of the force.                                                           |
    |watt│w                                                                          |
    |        The watt is the power which gives rise to the production of energy      |
    |        at the rate of one joule per second.                                    |
    |                                                                                |
    |PRESS ENTER FOR PAGE `4 of 5', or ANY OTHER KEY TO RESUME PROGRAM.              |
    |                                                                                |
    |                                                                                |
    )"},
    {13, 24, 67, R"(
    |hertz│hz   The hertz is the  frequency  of  a  periodic phenomenon       P4/5   |
    |           of which the periodic time is one second.                            |
    |coulomb│C                                                                       |
    |        The coulomb is the quantity of electricity carried in one second by     |
    |        a current of one ampere.                                                |
    |volt│v                                                                          |
    |        The volt is the potential difference between two points of a            |
    |        conducting wire carrying a constant current of one ampere, when the     |
    |        power dissipated between these points is equal to one watt.             |
    |farad│F                                                                         |
    |        The farad is the capacitance of a capacitor between the plates of       |
    |        which there appears a potential difference of one volt when it is       |
    |        charged by a quantity of electricity equal to one coulomb.              |
    |henry│H                                                                         |
    |        The henry is the inductance of a closed circuit in which an             |
    |        electromotive force of one volt is produced when the electric           |
    |        current in the circuit varies uniformly at one ampere per second.       |
    |ohm│Ω                                                                           |
    |        The ohm is the electric resistance between two points of a conductor    |
    |        when a constant potential difference of one volt, applied between       |
    |        these points, produces in the conductor a current of one ampere,        |
    |        the conductor not being the seat of any electromotive force.            |
    |                                                                                |
    |PRESS ENTER FOR PAGE `5 of 5', or ANY OTHER KEY TO RESUME PROGRAM.              |
    |                                                                                |
    )"},
    {14, 23, 64, R"(
    |siemens│S                                                                  P5/5 |
    |        The siemens is the electric conductance between two points of a         |
    |        conductor when a constant current of one ampere produces between        |
    |        them a potential difference of one volt, the conductor not being the    |
    |        seat of any electromotive force.                                        |
    |weber│Wb                                                                        |
    |        The weber is the magnetic flux which, linking a circuit of one turn,    |
    |        produces in it an electromotive force of one volt as the flux is        |
    |        reduced to zero at a uniform rate in one second.                        |
    |tesla│T                                                                         |
    |        The tesla is the magnetic induction equal to one weber per metre².      |
    |lumen│lm                                                                        |
    |        The lumen is the luminous flux emitted in a solid angle of one          |
    |        steradian by a uniform point source of one candela.                     |
    |lux│lx                                                                          |
    |        The lux is the illuminance produced by a luminous flux of one lumen     |
    |        uniformly distributed over a surface of one square metre.               |
    |becquerel│Bq                                                                    |
    |        The becquerel is the activity of a radionuclide at one decay per second.|
    |gray│Gy                                                                         |
    |        The gray is the absorbed dose equal to one joule per kilogram.          |
    |                                                                                |
    |PRESS ENTER FOR DISCLAIMER, or ANY OTHER KEY TO RESUME PROGRAM.                 |
    |                                                                                |
    |                                                                                |
    )"},
    {15, 20, 77, R"(
    |╔════════════ KALIDOR (v4.08) ═════════════════════════════════════════════════╗|
    |║                 Copyright (C) BRELLIN. All rights reserved.                  ║|
    |║            Comments and contributions: BRELLIN, by post or e-mail            ║|
    |║                  (Total Disclaimer with Full Rights reserved)                ║|
    |╚══════════════════════════════════════════════════════════════════════════════╝|
    |                                                                                |
    |  Any financial contribution will be gratefully appreciatted, however:-         |
    |                                                                                |
    |                                   DISCLAIMER                                   |
    |                                                                                |
    |  `Use of this program acknowledges this disclaimer. The program is supplied    |
    |  as is. Its maker, BRELLIN, disclaims all warranties, expressed or implied,    |
    |  including without limitation the warranties of merchantability and of         |
    |  fitness for any purpose, and assumes no liability for damages, direct or      |
    |  consequential, which may result from the use of the program.                  |
    |  All rights reserved.'                                                         |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |PRESS ENTER FOR `1st HELP' SCREEN, or PRESS ANY OTHER KEY TO RESUME PROGRAM.    |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    |                                                                                |
    )"},
};
// clang-format on

TEST(HelpPages, EnterShowsEveryPageInRingOrderAndTheLastLeadsToTheFirst) {
  // One harness serves the whole ring, so each page is drawn over the one before it. Text left
  // behind by a longer page would then turn up in the rows that the next page expects to be blank,
  // which a new harness for each page could not show.
  Harness h;
  // The carriage return is the Enter key. The screen is read straight after this call, so typing
  // has to carry the dialogue all the way to the prompt of the first page before it returns.
  h.Type("?1\r");
  // Each pass checks the page that is showing and then asks for the next, so the check in one pass
  // also proves the step made at the end of the pass before. This works only while kRing is listed
  // in the order in which the program turns its pages.
  for (const PageCase& page : kRing) {
    // Adds the page number to failures raised in this pass. The checks below do not stop the test,
    // so one lost or doubled step puts the later pages out of place as well; the lowest order
    // reported is the one to look at first.
    SCOPED_TRACE("ring order " + std::to_string(page.order));
    // The 1 is the screen row at which the expected rows begin. With 25 rows given for a page, the
    // comparison takes in the title, the prompt and the blank rows beneath it.
    EXPECT_ROWS(h.screen(), 1, page.rows);
    // Prompts do not share one row: they stand on row 20, 23 or 24, depending on the length of the
    // page. The cursor has to stay on the prompt's own row, even where blank rows follow.
    EXPECT_EQ(h.screen().Row(), page.prompt_row);
    // The column just after the prompt's last character. It would differ if the prompt were
    // written with a trailing blank or a line end, neither of which the comparison of the rows is
    // certain to reveal.
    EXPECT_EQ(h.screen().Column(), page.cursor_column);
    // Enter alone turns the page; by the wording of the prompts another key leaves the help. It
    // must come after the checks, since it replaces the page they read.
    h.Type("\r");
  }
  // Fifteen Enters have been typed by now, the last of them at the prompt of order 15. The screen
  // must therefore show order 1 again, which closes the ring. Only its rows are compared this
  // time, as its cursor was checked in the first pass.
  EXPECT_ROWS(h.screen(), 1, kRing[0].rows);
  // A full turn of the ring leaves the program running. Without this check, a program that drew
  // the first page again and then ended would still pass.
  EXPECT_FALSE(h.Exited());
}

// Each subject opens the ring at its own page.
TEST(HelpPages, EachSubjectOpensAtItsFirstPage) {
  // A command as the user types it at the question, without the Enter, and the page it must open.
  struct Case {
    const char* command;
    // The one-based ring place of the page, not the number of the subject. The two agree for
    // subjects 1 and 2 only: subject 3 opens at order 8, subject 4 at order 9 and subject 5 at
    // order 10.
    int order;
  };
  // A subject number may follow the question mark directly or after a blank. The second subject
  // has more spellings than the others: a bare "?", and the word help in any mixture of cases,
  // with or without the 2. The jump from order 2 to order 8 comes from the three pages of units
  // and the three of abbreviations that lie between them. Orders 11 to 15 have no command in this
  // table and are reached here only by paging.
  const Case cases[] = {{"?1", 1}, {"? 1", 1}, {"?", 2},   {"?2", 2},      {"? 2", 2},
                        {"help", 2}, {"HELP2", 2}, {"Help 2", 2}, {"?3", 8}, {"? 3", 8},
                        {"?4", 9},  {"? 4", 9},  {"?5", 10},  {"? 5", 10}};
  for (const Case& c : cases) {
    // The command is the trace text because several commands share one page, so the page alone
    // would not tell which spelling failed.
    SCOPED_TRACE(c.command);
    // A new harness for each command, so that it is typed at the opening question. On a harness
    // kept from the pass before, a help page would still be waiting, and the first character of
    // the command would be taken as the answer to its prompt.
    Harness h;
    // The std::string is needed for the joining: the command is a plain character pointer, and two
    // of those cannot be added.
    h.Type(std::string(c.command) + "\r");
    // The order is one-based and the array zero-based, hence the 1 taken off: "?3" has order 8 and
    // is compared with kRing[7], the metric prefixes. The place of the cursor is left to the ring
    // test.
    EXPECT_ROWS(h.screen(), 1, kRing[c.order - 1].rows);
  }
}

// The glyph at a place of a page's expected rows.
std::string GlyphAt(const PageCase& page, int row, int column) {
  // The page is parsed afresh on each call, which keeps the function free of state but makes it
  // costly to call for every cell. The colour test therefore calls it only for rows that belong to
  // a list.
  std::vector<std::string> rows = testing_rows::ParseRows(page.rows);
  // Rows are counted from 1 as on the screen, and the index is not checked, so a caller must stay
  // within the rows of the page. The reference points into the local vector and is good only until
  // the return; the result is a copy of its own.
  const std::string& text = rows[row - 1];
  // A byte offset, while the column counts glyphs. The two drift apart after a glyph of several
  // bytes. In row 6 of order 2 the raised n of CanCup is in column 26 at offset 25 and takes three
  // bytes, so the C of Candela, in column 28, is at offset 29 and not 27.
  std::size_t at = 0;
  // Steps over the column - 1 glyphs to the left of the one wanted. For column 1 the body does not
  // run and the offset stays 0; column 0 would give the same glyph as column 1, so the caller has
  // to deal with the left edge itself.
  for (int c = 1; c < column; ++c) {
    // Moves past the first byte of a glyph; the loop below then passes its continuation bytes. In
    // UTF-8 these have the top two bits 10, which is what masking with 0xC0 and comparing with
    // 0x80 tests. A plain ASCII character has none, so one step is enough for it. The size test
    // ends the loop when the last glyph of the row has been passed.
    at += 1;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  // Finds the end of the wanted glyph in the same way, starting one byte after its first. For an
  // ASCII letter the end is at + 1 at once; for the raised n at offset 25 it moves on to 28.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  // The second argument is a length, hence the subtraction. One column past the end of the text
  // gives an empty string, because the offset then equals the size. Further out the offset is
  // greater than the size and substr throws std::out_of_range, which the test framework reports as
  // a failure.
  return text.substr(at, end - at);
}

// Takes a whole glyph as GlyphAt returns it and answers true for a single-byte letter only. An
// empty glyph and one of several bytes, such as the raised n or a box-drawing bar, are turned away
// by their size before isalpha is asked.
bool IsLetter(const std::string& glyph) {
  // The cast is needed because isalpha is defined only for values of unsigned char and EOF, and a
  // plain char may be negative. The int it returns becomes a bool through the && operator.
  return glyph.size() == 1 && std::isalpha(static_cast<unsigned char>(glyph[0]));
}

// The list pages show the first letter of every name bright white; the
// prefix list also its closing "a."; all else on every page is yellow.
TEST(HelpPages, OnlyTheFirstLettersOfListedNamesAreBright) {
  // A run of rows on one page in which names are listed. Within it the bright cells follow from
  // the text itself, so the names need not be listed a second time with their columns.
  struct ListRows {
    // The order is that of PageCase. The rows are one-based screen rows and both ends belong to
    // the range, so 3 to 15 covers thirteen rows.
    int order, first, last;
    // Set for the prefix page alone, whose rows begin with "Exa" and "Deci" in column 1 where the
    // unit lists begin with a blank. The same flag switches on the rule for the closing full stop,
    // so it must not be set for a list whose full stops are to stay yellow.
    bool items_open_rows;  // the prefix list has no blank before its items
  };
  // The ranges leave out titles, footnotes and prompts, where letters after blanks are yellow like
  // the rest. Order 2 stops at row 15, for instance, because the note on row 17 is ordinary text.
  // On order 8 only rows 2 and 3 count, although the table further down names the same prefixes
  // again. Orders 5 to 7 also list names but have no entry, so they are expected to be yellow
  // throughout.
  const ListRows lists[] = {{2, 3, 15, false}, {3, 3, 18, false}, {4, 3, 12, false},
                            {8, 2, 3, true}};
  // The pages are turned on a single harness, as in the ring test. The text on the screen is not
  // compared here: the expected colours come from kRing, so they fit only while the program shows
  // its pages in that order.
  Harness h;
  h.Type("?1\r");
  // The page in the table and the page on the screen advance together, one Enter for each pass. A
  // failure in the ring test can therefore make this test fail as well, with colours judged by the
  // text of another page.
  for (const PageCase& page : kRing) {
    SCOPED_TRACE("ring order " + std::to_string(page.order));
    // Every cell is visited, not only those with text. With 25 rows of 80 columns that makes 2,000
    // cells a page, and a stray colour in a blank area is found too.
    for (int row = 1; row <= console::kRows; ++row) {
      // Columns count from 1, like the rows, and each is one cell of the screen and one glyph of
      // the expected text, however many bytes that glyph has.
      for (int column = 1; column <= console::kColumns; ++column) {
        // Yellow is the rule and bright the exception. A cell that no list claims keeps this
        // value, so blanks, frames and whole pages without a list are all expected to have the
        // yellow foreground.
        bool bright = false;
        // The four lists have different orders, so at most one of them fits a page and the result
        // is set by that one alone; their order in the table does not matter.
        for (const ListRows& list : lists) {
          // Passes over lists of other pages and rows outside the range. It comes before the calls
          // of GlyphAt, so the page is parsed for cells of the 41 listed rows only and not for all
          // the rows of the fifteen pages.
          if (list.order != page.order || row < list.first || row > list.last) continue;
          // The left neighbour decides whether a letter opens a name. Column 1 has none, so a
          // blank stands in for it, and the E of "Exa" counts as a first letter. Asking GlyphAt
          // for column 0 instead would return the E itself.
          std::string before = column > 1 ? GlyphAt(page, row, column - 1) : " ";
          // A letter is bright only when a blank precedes it, so capitals inside a name stay
          // yellow. In " Acre AcreFoot" the letters in columns 2 and 7 are bright, but the F in
          // column 11 follows an e and is not. In the same way the s after the apostrophe of
          // Gunter'sChain stays yellow, and the dots that end a list are no letters at all. On the
          // prefix page the short forms count as items of their own, so the e after "Exa, " is
          // bright too.
          bright = IsLetter(GlyphAt(page, row, column)) &&
                   (before == " " || (list.items_open_rows && column == 1));
          // The two prefix rows hold a single full stop, the one after the final "a" of "Atto,
          // a.", and it shares the brightness of that letter. The commas after the other items
          // stay yellow. The neighbour is looked up only once a full stop has been found, and
          // neither row begins with one, so column 0 is not asked for.
          if (list.items_open_rows && GlyphAt(page, row, column) == "." &&
              GlyphAt(page, row, column - 1) == "a")
            bright = true;
        }
        // An assertion that ends the test at the first wrong cell. If a whole page had the wrong
        // colour, a check that went on would report its cells one by one; here a single message
        // gives the page, row and column, and later pages are not visited. Only the foreground is
        // compared, so the background may be anything.
        ASSERT_EQ(h.screen().At(row, column).foreground, bright ? kBright : kYellow)
            << "row " << row << " column " << column;
      }
    }
    // Turns the page only after its last cell has been read. The Enter typed in the final pass
    // leads back to the first page, which is not looked at again here.
    h.Type("\r");
  }
}

}  // namespace
