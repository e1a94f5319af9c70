-- A small catalog for the station tests: every weapon and ship ID the lists
-- cover, with plain values, plus the rows the tests look at closely.
INSERT INTO Msg_Data (ID, Message) VALUES
(1, '[1 choose]'), (5, '[5 invalid]'), (11, '[11 bombs]'), (12, '[12 refused]'), (13, '[13 class]'),
(14, '[14 leaving]'), (15, '[15 farewell]'), (16, '[16 no slot]'), (17, '[17 stored room]'),
(18, '[18 refund slots]'), (19, '[19 refund space]'), (20, '[20 no space]'), (29, '[29 declined]'),
(2001, '[2001 closed]'), (2009, '[2009 docks]'), (2010, '[2010 armor full]'), (2011, '[2011 hull full]'),
(2012, '[2012 not both]'), (2013, '[2013 mining]'), (2024, '[2024 cannot pay]');

WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < 155)
INSERT INTO Weapon_Data
SELECT id, 'Weapon ' || id, 'About weapon ' || id, 10.9, 20.5, 7.8, 5, 10, 40, 60, 1, 'Frigate',
       100, 0, 0, 0, 0, 0, 0, 0,
       CASE WHEN id <= 30 THEN 1 WHEN id <= 101 THEN 2 WHEN id <= 125 THEN 3 WHEN id <= 140 THEN 4 ELSE 5 END,
       'null'
FROM n;

-- Weapons with a class requirement of their own, and one priced in all eight.
UPDATE Weapon_Data SET ShipClassReq = 'Destroyer' WHERE ID = 2;
UPDATE Weapon_Data SET ShipClassReq = 'Cruiser' WHERE ID = 7;
UPDATE Weapon_Data SET ShipClassReq = 'Battlecruiser' WHERE ID = 9;
UPDATE Weapon_Data SET ShipClassReq = 'Mothership' WHERE ID = 8;
UPDATE Weapon_Data SET ShipClassReq = 'Starbase' WHERE ID = 12;
UPDATE Weapon_Data SET ShipClassReq = 'Battleship' WHERE ID = 26;
UPDATE Weapon_Data SET ShipClassReq = 'Commandship' WHERE ID = 27;
UPDATE Weapon_Data SET Name = 'Pulse Lance', Description = 'A priced lance.', Cost_Xarn = 1000, Cost_Rubies = 50,
    Cost_Diamonds = 40, Cost_Draconic = 30, Cost_Lithium = 20, Cost_Uranium = 10, Cost_Plutonium = 5,
    Cost_Nuclear_Waste = 3 WHERE ID = 5;

WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM n WHERE id < 43)
INSERT INTO Ship_Data
SELECT id, 'Hull ' || id, 'About hull ' || id,
       CASE WHEN id <= 5 THEN 'Frigate' WHEN id <= 10 THEN 'Destroyer' WHEN id <= 16 THEN 'Cruiser'
            WHEN id <= 21 THEN 'Battle Cruiser' WHEN id <= 26 THEN 'Battleship' WHEN id <= 35 THEN 'Mothership'
            ELSE 'Titan' END,
       50.0 * id, 100.0 * id, 200.0 * id, 4, 2, 1, 0, 0, 1, 3, id,
       0, 0, 0, 0, 0, 0,
       1000 * id, 10 * id, 0, 0, 0, 0, 0, 0
FROM n;

-- A hull of each class spelled the other way: the class menu lists it with its class.
UPDATE Ship_Data SET Class = 'Battlecruiser' WHERE ID = 21;
UPDATE Ship_Data SET Class = 'Commandship' WHERE ID = 27;

INSERT INTO Item_Data VALUES
(1, 'Basic Clone', 'Keeps most of you.', 'Clone', 10, 400, 20, 0, 0, 0, 0, 0, 0),
(2, 'Improved Clone', 'Keeps more of you.', 'Clone', 10, 800, 40, 0, 0, 0, 0, 0, 0),
(3, 'Perfect Clone', 'Keeps nearly all of you.', 'Clone', 10, 1600, 0, 10, 0, 0, 0, 0, 0);
