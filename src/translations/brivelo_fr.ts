<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Dialogs</name>
    <message>
        <source>The print spooler at %1 asks for a user name and password.</source>
        <translation>Le serveur d'impression %1 demande un nom d'utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password to print on &quot;%2&quot;.</source>
        <translation>Le serveur d'impression %1 demande un nom d'utilisateur et un mot de passe pour imprimer sur « %2 ».</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Nom d'utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Text Position</source>
        <translation>Position du texte</translation>
    </message>
    <message>
        <source>Left, millimetres</source>
        <translation>Gauche, en millimètres</translation>
    </message>
    <message>
        <source>Top, millimetres</source>
        <translation>Haut, en millimètres</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Gauche :</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>&amp;Haut :</translation>
    </message>
    <message>
        <source>Picture of the stock</source>
        <translation>Image du support</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</source>
        <translation>Images (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Color: %1</source>
        <translation>Couleur : %1</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Style de police</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Co&amp;lor:</source>
        <translation>Cou&amp;leur :</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TBriveloForm</name>
    <message>
        <source>Step 1</source>
        <translation>Étape 1</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Étape 2</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Étape 3</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Dernière étape</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print Check</source>
        <translation>Le chèque</translation>
    </message>
    <message>
        <source>Print Envelope</source>
        <translation>L'enveloppe</translation>
    </message>
    <message>
        <source>Print Pay To The Order Of section</source>
        <translation>Imprimer le bénéficiaire</translation>
    </message>
    <message>
        <source>Print Pay Amount section</source>
        <translation>Imprimer le montant</translation>
    </message>
    <message>
        <source>Print Memo section</source>
        <translation>Imprimer le mémo</translation>
    </message>
    <message>
        <source>Print sender&apos;s name</source>
        <translation>Imprimer le nom de l'expéditeur</translation>
    </message>
    <message>
        <source>Print sender&apos;s address</source>
        <translation>Imprimer l'adresse de l'expéditeur</translation>
    </message>
    <message>
        <source>Check Information</source>
        <translation>Le chèque</translation>
    </message>
    <message>
        <source>Pay to the order of :</source>
        <translation>Payez à l'ordre de :</translation>
    </message>
    <message>
        <source>Check Date </source>
        <translation>Date du chèque </translation>
    </message>
    <message>
        <source>Pay amount: (Digital)</source>
        <translation>Montant en chiffres</translation>
    </message>
    <message>
        <source>Pay amount: (Alpha)</source>
        <translation>Montant en lettres</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Mémo :</translation>
    </message>
    <message>
        <source>Envelope Information</source>
        <translation>L'enveloppe</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Expéditeur</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Reciver</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <source>Design a format</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Check Options:</source>
        <translation>Le chèque :</translation>
    </message>
    <message>
        <source>Print the check vertically</source>
        <translation>Imprimer le chèque verticalement</translation>
    </message>
    <message>
        <source>Print the check horizontally</source>
        <translation>Imprimer le chèque horizontalement</translation>
    </message>
    <message>
        <source>Design the check</source>
        <translation>Placer les textes du chèque</translation>
    </message>
    <message>
        <source>Envelope Options:</source>
        <translation>L'enveloppe :</translation>
    </message>
    <message>
        <source>Print the envelop vertically</source>
        <translation>Imprimer l'enveloppe verticalement</translation>
    </message>
    <message>
        <source>Print the envelop horizontally</source>
        <translation>Imprimer l'enveloppe horizontalement</translation>
    </message>
    <message>
        <source>Design the envelop</source>
        <translation>Placer les textes de l'enveloppe</translation>
    </message>
    <message>
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Précédent</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Suivant &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Brivelo will now print the Check, Continue?</source>
        <translation>Brivelo va maintenant imprimer le chèque. Continuer ?</translation>
    </message>
    <message>
        <source>Brivelo will now print the Envelop, Continue?</source>
        <translation>Brivelo va maintenant imprimer l'enveloppe. Continuer ?</translation>
    </message>
</context>
<context>
    <name>TCheck_Form</name>
    <message>
        <source>Check Designer</source>
        <translation>Mise en page du chèque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Page d'essai</translation>
    </message>
</context>
<context>
    <name>TDesignerForm</name>
    <message>
        <source>Ruler along the top edge, millimetres</source>
        <translation>Règle le long du bord supérieur, en millimètres</translation>
    </message>
    <message>
        <source>Ruler along the left edge, millimetres</source>
        <translation>Règle le long du bord gauche, en millimètres</translation>
    </message>
    <message>
        <source>%1 mm, %2 mm</source>
        <translation>%1 mm, %2 mm</translation>
    </message>
    <message>
        <source>The picture of the stock &quot;%1&quot; cannot be shown (%2). The designer shows an empty stock.</source>
        <translation>L'image du support « %1 » ne peut pas être affichée (%2). La mise en page montre un support vide.</translation>
    </message>
    <message>
        <source>Selected text&apos;s place</source>
        <translation>Place du texte choisi</translation>
    </message>
    <message>
        <source>Position...</source>
        <translation>Position...</translation>
    </message>
    <message>
        <source>Type the selected text&apos;s left and top in millimetres (F4)</source>
        <translation>Saisir la gauche et le haut du texte choisi, en millimètres (F4)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>Image...</translation>
    </message>
    <message>
        <source>A scan or photo of the stock behind the texts, never printed</source>
        <translation>Une numérisation ou une photo du support derrière les textes, jamais imprimée</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <translation>&amp;Choisir...</translation>
    </message>
    <message>
        <source>&amp;Align: click its top-left, then its bottom-right corner</source>
        <translation>&amp;Aligner : cliquez sur son coin supérieur gauche, puis sur son coin inférieur droit</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
</context>
<context>
    <name>TEnv_Form</name>
    <message>
        <source>Envelope Designer</source>
        <translation>Mise en page de l'enveloppe</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Page d'essai</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TLayoutLabel</name>
    <message>
        <source>Hold left mouse button to move this label, double click to change the font properties.</source>
        <translation>Maintenez le bouton gauche de la souris pour déplacer ce texte, double-cliquez pour changer sa police.</translation>
    </message>
    <message>
        <source>%1 mm from the left, %2 mm from the top</source>
        <translation>%1 mm depuis la gauche, %2 mm depuis le haut</translation>
    </message>
    <message>
        <source> Leaves the document.</source>
        <translation> Sort du document.</translation>
    </message>
    <message>
        <source> Leaves the panel.</source>
        <translation> Sort du panneau.</translation>
    </message>
    <message>
        <source> Reaches where the printer cannot print.</source>
        <translation> Atteint la zone où l'imprimante ne peut pas imprimer.</translation>
    </message>
    <message>
        <source> F6 selects, arrows move, F2 changes the font.</source>
        <translation> F6 choisit, les flèches déplacent, F2 change la police.</translation>
    </message>
</context>
</TS>
